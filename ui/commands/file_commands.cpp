/*
 * Writes the current elements to a file, the clipboard or the store of reusable orbits, loads an
 * orbit from the catalogue, and shows files in the text viewer. Both ways of copying elements read
 * the elements file through one helper, which reports a missing file itself. Storing and loading
 * ask for the elements to be updated afterwards. The residual and observation viewers write their
 * file afresh before showing it, while the covariance and user-named files are shown as they
 * stand.
 */
#include "ui/commands/file_commands.h"

#include "engine/fitting/computed_positions.h"
#include "engine/initial/stored_orbit.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/excluded_observations.h"
#include "output/elements/write_elements.h"
#include "output/observations/observation_file.h"
#include "output/observations/residual_file.h"
#include "ui/commands/orbit_trial.h"
#include "ui/desktop/clipboard.h"
#include "ui/widgets/prompt_box.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

// Any outcome other than a file error or success gets the message about sigmas, so a new outcome
// would need its own branch.
const char* save_message(SaveOutcome outcome) {
    if (outcome == SaveOutcome::kFileError)
        return "Not saved: 'orbits.sof' or 'hints.txt' cannot be written";
    return outcome == SaveOutcome::kSaved ? "Elements saved for re-use"
                                          : "Not saved: only an orbit with the sigmas of a full step can be";
}

/// Nothing, after telling the user, when the elements file has gone.
std::optional<std::string> elements_to_copy() {
    // An empty file counts as a missing one, since there would be nothing to copy.
    if (std::string text = read_elements_text(); !text.empty())
        return text;
    report_file_error(make_process_file_name(elements_file_name));
    return std::nullopt;
}

/// Empty when the user cancels. The whole answer, and not its first word, so that names with blanks work.
std::string ask_file_name(std::string_view question) {
    // Blanks at the ends are cut but those inside stay: "  my orbit.txt " gives "my orbit.txt". An
    // answer of blanks alone becomes empty and so counts as a cancel.
    return std::string(trim(ask_text(question).value_or("")));
}

}  // namespace

CommandResult save_elements_copy(Session&) {
    const std::string name = ask_file_name("Enter filename for saving elements: ");
    if (name.empty())
        return {};
    // Read before writing: the name may be that of the elements file itself.
    const std::optional<std::string> text = elements_to_copy();
    // A missing elements file has already been reported by elements_to_copy, so only a failed
    // write is reported here. The binary mode keeps the line ends as they are in the text.
    if (text && !write_program_file(name, "wb", *text))
        report_file_error(name);
    return {};
}

CommandResult copy_elements_to_clipboard(Session&) {
    const std::optional<std::string> text = elements_to_copy();
    // The clipboard is touched only when there is text; in the other cases the message stays
    // empty.
    return {text && confirm_copy(text_to_clipboard(*text)) ? "Elements copied to clipboard" : ""};
}

CommandResult store_orbit_for_reuse(Session& session) {
    // Written here, and not left to the redraw, so that the message can tell what has happened.
    const ScopedValue request(save_orbit_requested, true);
    // The request flag holds only for the life of the scoped value, so later writes of the
    // elements do not save the orbit again.
    write_elements(session.orbit, session.epoch, session.epoch_shown, session.observations,
                   session.constraints, session.display.element_digits, false,
                   session.display.element_format);
    // The outcome has to be read after write_elements has run, as before that it would describe an
    // earlier save.
    return {.message = save_message(save_orbit_outcome), .update_elements = true};
}

CommandResult load_catalogued_orbit(Session& session) {
    const std::string name = designation_display_name(session.observations.front().packed_id);
    // The catalogue is searched by the display form of the first observation's designation, so the
    // session must hold an observation.
    const StoredOrbit stored = load_mpcorb_sof_orbit(name, 0);
    if (!stored.found())
        return {format_text("Didn't find elems for '%s' in 'mpcorb.sof'", name.c_str())};
    // No trial: loading has already replaced the force model and the perturbers with those of this orbit.
    forget_uncertainty(session.epoch, stored.elements.epoch);
    // These assignments follow forget_uncertainty because it needs the old session.epoch. The
    // orbit and both epochs change together: a state vector is valid only at its own epoch.
    session.orbit = stored.orbit;
    session.epoch = session.epoch_shown = stored.elements.epoch;
    // The loaded orbit stays in the session even if the positions cannot be computed; only the
    // message differs.
    const bool has_residuals = set_locs(session.orbit, session.epoch, session.observations) == 0;
    return {.message = has_residuals ? "Elements copied from 'mpcorb.sof'" : kUnusableOrbit,
            .update_elements = true};
}

CommandResult store_exclusions(Session& session) {
    const std::optional<int> count = write_excluded_obs_file(session.observations);
    // A count of zero still gives a message; the text is empty only when no count came back.
    return {count ? format_text("Exclusion file of %d obs written", *count) : ""};
}

CommandResult view_residuals(Session& session) {
    const std::string name = make_process_file_name(kResidualFileName);
    // The viewer opens only after a successful write, so a leftover file with the residuals of an
    // earlier orbit is not shown.
    if (write_residual_file(name, session.observations,
                            residual_file_format(session.display.residual_format)))
        show_text_file(name);
    return {};
}

CommandResult view_observations(Session& session) {
    // Uses the same rule as view_residuals: no view without a fresh file.
    if (write_observation_file(session.observations, false, session.display.residual_format))
        show_text_file(make_process_file_name(observation_file_name));
    return {};
}

CommandResult view_covariance(Session&) {
    // Nothing is written here, so the text is that of the last fit that left a covariance file.
    show_text_file(make_process_file_name("covar.txt"));
    return {};
}

CommandResult view_any_file(Session&) {
    if (const std::string name = ask_file_name("Enter name of file to be displayed: "); !name.empty())
        show_text_file(name);
    return {};
}

CommandResult view_calendar(Session&) {
    show_calendar();
    return {};
}

}  // namespace zelvanor
