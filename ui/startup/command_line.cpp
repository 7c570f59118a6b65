/*
 * Turns the words of the command line into program state. A word that starts with '-' is looked up
 * by its second character in a table of letters and functions, and the function found writes the
 * option's value to the session, to the returned options or to a global of another module. The
 * first error ends that scan. Settings and the input file are picked out by separate passes over
 * the same words, so the caller can run those later, once the options have taken effect.
 */
#include "ui/startup/command_line.h"

#include <algorithm>

#include "engine/dynamics/propagation.h"
#include "engine/initial/object_loader.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_parse.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_selection.h"
#include "output/elements/write_elements.h"
#include "ui/terminal/colors.h"

namespace zelvanor {
namespace {

constexpr int kLargestProcessNumber = 999;

// Built for a single call of a table row's function. The value is a copy, while the session and
// the options are the caller's own objects, so what a row writes there lasts.
struct OptionUse {
    std::string value;
    Session& session;
    CommandLineOptions& options;
};

void use_settings_file(const OptionUse& use) {
    if (!load_settings_file(use.value))
        use.options.error = format_text("Couldn't read environment file '%s'\n", use.value.c_str());
}

// Either side of the comma may be empty: ",X" sets the lower limit to 0 and "X," sets the upper
// one to kFarFuture. A value without a comma changes nothing and leaves has_last_observation_date
// false, so OBSERVATION_DATE_RANGE still applies when the settings are loaded.
void use_date_range(const OptionUse& use) {
    constexpr double kFarFuture = 1e9;
    const size_t comma = use.value.find(',');
    if (comma == std::string::npos)
        return;
    const auto read_date = [&use](std::string_view text) {
        const ParsedTime time = parse_time_text(0, text, kTypedDateFlags);
        if (!time.ok())
            use.options.error = format_text("Couldn't read the dates '%s'\n", use.value.c_str());
        // The date is handed back even when it could not be read. The error set above ends the run
        // in act_on_options before the limit is put to use.
        return time.jd;
    };
    const std::string_view first = slice(use.value, 0, comma), last = slice(use.value, comma + 1);
    object_selection.minimum_observation_jd = first.empty() ? 0 : read_date(first);
    object_selection.maximum_observation_jd = last.empty() ? kFarFuture : read_date(last);
    use.options.has_last_observation_date = true;
}

// Ends the directory with '/' so that a file name can be put right behind it: "conf" becomes
// "conf/". An empty value stays empty, since "/" would mean the root directory.
void use_config_dir(const OptionUse& use) {
    config_dir_enabled = true;
    config_dir = use.value.empty() || use.value.ends_with('/') ? use.value : use.value + "/";
}

// Flips the present value instead of setting one, so giving the same option twice restores the
// state before it.
void toggle(bool& option) {
    option = !option;
}

// Lets a letter be accepted without any action here. Without a row in the table it would be
// reported as unknown and end the run.
void no_effect(const OptionUse&) {}

using Use = const OptionUse&;
// The letters are case-sensitive, as 'D' and 'd' show, and the search stops at the first match, so
// each letter needs one row only. The lambdas must not capture anything, or they would not convert
// to the plain function pointer. For -d, a value that reads as 0 gives level 1; for -p, 5000
// becomes 999.
const struct Option {
    char letter;
    void (*apply)(Use);
} kOptions[] = {
    {'1', [](Use use) { use.session.input.keep_single_observations = true; }},
    {'8', [](Use) { force_eight_color_mode = true; }},
    {'a', [](Use) { toggle(object_selection.key_by_provisional); }},
    {'c', [](Use use) { object_selection.combine_all_name = use.value; }},
    {'D', use_settings_file},
    {'d', [](Use use) { debug_level = text_to_int(use.value) != 0 ? text_to_int(use.value) : 1; }},
    {'f', no_effect},  // for `handle_fetch_option`
    {'i', [](Use) { first_orbit_options.never_use_stored_orbit = true; }},
    {'j', [](Use) { first_orbit_options.always_refine_initial_orbit = true; }},
    {'L', [](Use use) { use.options.locale = use.value; }},
    {'l', [](Use use) { language_letter = is_letter(use.value[0]) ? use.value[0] : kEnglish; }},
    {'m', [](Use use) { integration_method = text_to_int(use.value); }},
    {'N', [](Use use) { object_selection.object_name_patterns = use.value; }},
    {'n', [](Use use) { use.session.display.n_residual_colors = text_to_int(use.value); }},
    {'O', no_effect},
    {'o', no_effect},  // for `handle_fetch_option`
    {'P', [](Use use) { object_selection.packed_desig_patterns = use.value; }},
    {'p', [](Use use) { process_count = std::clamp(text_to_int(use.value), 0, kLargestProcessNumber); }},
    {'q', no_effect},
    {'r', use_date_range},
    {'S', [](Use) { load_options.daylight_check_enabled = false; }},
    {'s', [](Use use) { use.options.check_sanity = true; }},
    {'u', [](Use use) { toggle(use.session.display.use_unicode_text); }},
    {'v', [](Use use) { first_orbit_options.user_state_vector_text = use.value; }},
    {'x', [](Use) { save_orbit_requested = true; }},
    {'y', [](Use use) { first_orbit_options.n_extra_improvements = text_to_int(use.value); }},
    {'z', use_config_dir},
};

// A negative number counts as an option too, so it can only be a value when glued to its letter.
bool is_option(std::string_view word) {
    return word.starts_with('-');
}

// The words "-p" "4" and the single word "-p4" both give "4", while "-p" followed by "-x" gives an
// empty text. This is asked for every option, also for those whose row ignores the value.
std::string option_value(const Arguments& arguments, size_t index) {
    const std::string_view glued = slice(arguments[index], 2);
    const bool takes_next_word =
        glued.empty() && index + 1 < arguments.size() && !is_option(arguments[index + 1]);
    return takes_next_word ? arguments[index + 1] : std::string(glued);
}

}  // namespace

CommandLineOptions apply_options(const Arguments& arguments, Session& session) {
    CommandLineOptions options;
    // The scan stops after the first error, so its message is not replaced by that of a later
    // word. Options before it have already taken effect.
    for (size_t i = 1; i < arguments.size() && options.error.empty(); ++i) {
        if (!is_option(arguments[i]))
            continue;
        const char letter = char_at(arguments[i], 1);
        const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [letter](const Option& row) { return row.letter == letter; });
        if (option == std::end(kOptions))
            options.error = format_text("Unknown command-line option '%s'\n", arguments[i].c_str());
        else
            option->apply({option_value(arguments, i), session, options});
    }
    return options;
}

// Meant to run after apply_options, so that a word given here is stored after the settings file
// that -D names. The split is at the first '=', so "A=b=c" stores "b=c" under "A".
void apply_setting_words(const Arguments& arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        const size_t equals = word.find('=');
        // A line end would smuggle a second setting into the settings file.
        if (!is_option(word) && equals != std::string::npos &&
            word.find_first_of("\r\n") == std::string::npos)
            set_setting(word.substr(0, equals), word.substr(equals + 1));
    }
}

// Any word with '=' in it counts as a setting, so a path that contains one is passed over.
std::string input_file_word(const Arguments& arguments) {
    for (size_t i = 1; i < arguments.size(); ++i)
        if (!is_option(arguments[i]) && !contains(arguments[i], '='))
            return arguments[i];
    return "";
}

}  // namespace zelvanor
