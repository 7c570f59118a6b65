/*
 * Takes the program from its command-line words to a working terminal, or ends the run early with
 * an exit status. The steps depend on each other: options choose the configuration directory and
 * settings file, KEY=value words are added to the settings, an optional fetch uses them, and only
 * then are the variables and tables loaded. The terminal comes last, so that a run ended by an
 * option does not start it.
 */
#include "ui/startup/start_up.h"

#include <clocale>

#include "lib/support/escaping.h"
#include "lib/support/fatal.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/version.h"
#include "lib/time/time_scales.h"
#include "obs/loading/fetch.h"
#include "obs/loading/object_selection.h"
#include "obs/weights/default_sigmas.h"
#include "output/elements/configured_output.h"
#include "output/elements/write_elements.h"
#include "output/observations/observation_line.h"
#include "ui/screens/input_selection.h"
#include "ui/startup/program_settings.h"
#include "ui/startup/sanity_check.h"
#include "ui/terminal/terminal.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextCombinedNameTooLong = 2066;

/// Numbers in files and messages keep their decimal point whatever the locale.
bool use_locale(const char* name) {
    const bool known = std::setlocale(LC_ALL, name) != nullptr;
    // LC_ALL covers the number format too, so it is put back after every call. In a locale with a
    // decimal comma, 0.5 would be stored as "0,5" and read again as two fields.
    std::setlocale(LC_NUMERIC, "C");
    return known;
}

void prepare_process(const Arguments& arguments) {
    const std::uint64_t now = current_time_ns();
    // The shift binds tighter than the exclusive or, so the upper bits of the clock are mixed into
    // the lower 32 that the cast keeps.
    run_seed = static_cast<std::uint32_t>(now ^ now >> 31);
    // Only the bare name matches; a start as "./zelvanor" leaves the flag off. This must come
    // before the options are applied, because -z may still switch it on.
    config_dir_enabled = !arguments.empty() && arguments[0] == "zelvanor";
    if (!use_locale("C.UTF-8"))
        use_locale("en_US.utf8");
    startup_hook();
    install_prompt_box();
    install_elements_writer();
    install_observation_line_writer();
}

int fail_with(const std::string& message) {
    std::fputs(printable_text(message).c_str(), stdout);
    return kFatalExitStatus;
}

// Exactly 12 characters still pass and 13 are refused. Without a name the text is empty and
// passes.
bool accept_combined_name() {
    constexpr int kPackedColumns = 12;
    const std::string name = object_selection.combine_all_name.value_or("");
    const int length = static_cast<int>(name.size());
    if (length > kPackedColumns)
        prompt_box(format_language_text(kTextCombinedNameTooLong, name.c_str(), length), kColorDialog);
    return length <= kPackedColumns;
}

int run_sanity_check(const std::string& path) {
    // Tests whether there is a count, not its value: a file with complaints still gives status 0,
    // and only one that cannot be opened fails.
    if (!sanity_check_file(path, stdout))
        return fail_with(open_error_text(path) + "\n");
    std::fputs("Sanity check complete\n", stdout);
    return 0;
}

/// Returns an exit status when the options end the run.
std::optional<int> act_on_options(const CommandLineOptions& options, const Arguments& arguments) {
    if (!options.error.empty())
        return fail_with(options.error);
    if (debug_level != 0)
        debug_log("zelvanor: debug_level = %d; %s %s\n", debug_level, __DATE__, __TIME__);
    // An unknown locale is only logged. A failed setlocale changes nothing, so the one chosen in
    // prepare_process stays in force.
    if (options.locale && !use_locale(options.locale->c_str()))
        debug_log("Couldn't set locale '%s'\n", options.locale->c_str());
    if (!accept_combined_name())
        return kFatalExitStatus;
    if (options.check_sanity)
        return run_sanity_check(input_file_word(arguments));
    return std::nullopt;
}

void load_tables(Session& session) {
    if (debug_level != 0)
        debug_log("Options read\n");
    const int sigma_records = read_sigma_table();
    if (debug_level != 0)
        debug_log("%d sigma recs read\n", sigma_records);
    session.key_remaps = command_file().remaps;
}

}  // namespace

StartUp start_up(Session& session, Arguments arguments) {
    prepare_process(arguments);
    const CommandLineOptions options = apply_options(arguments, session);
    // A status of 0 also ends the run, as after a completed sanity check; only an absent status
    // lets it go on.
    if (const std::optional<int> status = act_on_options(options, arguments))
        return {status};

    load_console_options(session);
    apply_setting_words(arguments);
    // Fetching reads settings, so it must wait for -z and -D to say which.
    if (handle_fetch_option(arguments))
        session.input.keep_single_observations = session.input.wrote_temporary_file = true;
    // Follows the KEY=value words so that they count in this run. The flag keeps a range given
    // with -r from being replaced by the stored one.
    load_program_settings(session, options.has_last_observation_date);
    load_tables(session);

    if (!start_terminal())
        return {fail_with("Couldn't use this terminal; is the variable TERM right?\n")};
    show_window_title("");
    return {std::nullopt, input_file_word(arguments)};
}

}  // namespace zelvanor
