/*
 * Sets how and for when the orbital elements are shown, and by which law magnitudes are computed.
 * The epoch commands turn a typed answer into a Julian date and store it as `session.epoch_shown`;
 * the orbit and its own `session.epoch` stay as they are. Frame and reference are kept as
 * settings, while the magnitude law, slope and fixed magnitude are globals. Commands whose effect
 * must appear at once return `update_elements`, which has the elements file written again before
 * the redraw.
 */
#include "ui/commands/element_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/dynamics/reference_orbit.h"
#include "engine/fitting/absolute_magnitude.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "lib/time/time_format.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"
#include "obs/loading/object_nature.h"
#include "obs/observation_range.h"
#include "output/elements/element_format.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/pickers.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextReferenceQuestion = 2038;

/// The midnight nearest to the start ('s'), the end ('e') or the middle of the included arc.
double epoch_in_arc(std::span<const ObservationRecord> observations, char place) {
    const ObservationRange arc = get_included_range(observations);
    const double jd = place == 's'   ? observations[arc.first].jd
                      : place == 'e' ? observations[arc.last].jd
                                     : mid_arc_time(observations);
    // Julian days begin at noon, so midnight is at .5. Both 2460000.2 and 2460000.9 give
    // 2460000.5.
    return std::floor(jd) + 0.5;
}

/// The pericentre passage next to the display epoch, to a tenth of a day.
std::optional<double> epoch_at_pericenter(const Session& session, int center) {
    // Works on a copy, since the propagation moves the orbit to another epoch while the session's
    // orbit has to keep matching `session.epoch`.
    OrbitVector orbit = session.orbit;
    if (propagate_orbit_double(orbit, session.epoch, session.epoch_shown) != kIntegrationDone)
        return std::nullopt;
    // Scaling by 10 around the rounding keeps one decimal: 2460000.27 becomes 2460000.3.
    return std::round(10 *
                      reference_orbit_about_body(session.epoch_shown, state_of(orbit), center).perih_time) /
           10;
}

std::optional<double> epoch_of_answer(const Session& session, std::string_view answer) {
    // The letters count only when they are the whole answer; longer texts go on to the tests
    // below.
    if (answer == "s" || answer == "e" || answer == "m")
        return epoch_in_arc(session.observations, answer[0]);
    // Everything that starts with 'p' is taken here and never reaches the date parser: "pg" means
    // the Earth, any other such answer the Sun.
    if (answer.starts_with('p'))
        return epoch_at_pericenter(session, answer.starts_with("pg") ? kEarth : kSun);
    // The parser is given the epoch now shown as its base time, or the current time if that epoch
    // is out of range.
    const double base_jd =
        allowed_jd_range.contains(session.epoch_shown) ? session.epoch_shown : current_jd();
    const ParsedTime time = parse_time_text(base_jd, answer, kTypedDateFlags);
    // A parsed time of exactly 0 counts as a failure, as in `search_observations`.
    return time.ok() && time.jd != 0 ? std::optional(time.jd) : std::nullopt;
}

CommandResult change_digits(Session& session, int change) {
    int& digits = session.display.element_digits;
    // At either limit the number just stays the same, so the key can be pressed again without
    // harm.
    digits = std::clamp(digits + change, kFewestElementDigits, kMostElementDigits);
    return {.message = format_text("%d digits\n", digits), .update_elements = true};
}

}  // namespace

CommandResult set_display_epoch(Session& session) {
    const std::string answer =
        ask_text("Enter new epoch,  as YYYY MM DD, or JD,  or 'now':", {.prompt_help_file = "timehelp.txt"})
            .value_or("");
    if (answer.empty())
        return {};
    const std::optional<double> epoch = epoch_of_answer(session, answer);
    // One check for all kinds of answer, including a computed pericentre passage that lies far
    // off. The old epoch is kept until the new one has passed it.
    if (!epoch || !allowed_jd_range.contains(*epoch))
        return {"That gives no usable epoch"};
    session.epoch_shown = *epoch;
    return {.update_elements = true};
}

CommandResult show_fit_epoch(Session& session) {
    const std::string date =
        format_time_text(session.epoch, kDateYearMonthDay | kDateFormDays | date_decimals(3));
    return {format_text("Curr epoch %.40s = %.3f ", date.c_str(), session.epoch)};
}

CommandResult show_more_digits(Session& session) {
    return change_digits(session, 1);
}

CommandResult show_fewer_digits(Session& session) {
    return change_digits(session, -1);
}

CommandResult toggle_element_layout(Session& session) {
    session.display.element_format ^= kElementsWithSigmas;
    return {.message = "Alternative element format",
            .switch_state = (session.display.element_format & kElementsWithSigmas) != 0,
            .update_elements = true};
}

CommandResult choose_element_frame(Session&) {
    constexpr char kKey[] = "ELEMENTS_FRAME";
    constexpr int kFrameCount = 4;
    // The number of the menu entry is itself the stored value, so reordering the menu would change
    // the meaning of settings already saved.
    if (const std::optional<int> frame =
            choose_menu_entry(get_text(kTextElementFrameMenu), setting_as_int(kKey), kFrameCount,
                              {.prompt_help_file = "frame_he.txt"}))
        set_setting(kKey, std::to_string(*frame));
    return {.update_elements = true};
}

CommandResult choose_element_center(Session&) {
    select_element_center();
    return {.update_elements = true};
}

CommandResult set_reference(Session&) {
    const std::optional<std::string> reference = ask_text(get_text(kTextReferenceQuestion));
    // Only a missing answer keeps the old reference; an answer that is an empty string would be
    // stored like any other.
    if (reference)
        set_setting("REFERENCE", *reference);
    return {.update_elements = reference.has_value()};
}

CommandResult cycle_magnitude_law(Session& session) {
    const char* law = "asteroid";
    // Goes from asteroid to total ('T') to nuclear ('N') and back to asteroid. Entering the comet
    // laws always sets 'T', whatever band was left from before.
    if (!object_nature.comet_flag) {
        object_nature.comet_flag = true;
        object_nature.comet_magnitude_band = 'T';
        law = "comet total";
    } else if (object_nature.comet_magnitude_band == 'T') {
        object_nature.comet_magnitude_band = 'N';
        law = "comet nuclear";
    } else {
        object_nature.comet_flag = false;
    }
    // Called once the new law is in place; the value it returns is not used here.
    absolute_magnitude_or_default(session.observations);
    return {.message = format_text("Using %s mag model", law), .update_elements = true};
}

CommandResult swap_comet_band(Session&) {
    // Changes only the band, not `comet_flag`. While the asteroid law is in use that law stays in
    // use, and `cycle_magnitude_law` sets the band to 'T' when it next turns to comets.
    const bool was_total = object_nature.comet_magnitude_band == 'T';
    object_nature.comet_magnitude_band = was_total ? 'N' : 'T';
    return {was_total ? "Using nuclear mags for comets" : "Using total mags for comets"};
}

CommandResult set_slope_parameter(Session&) {
    // Without a number the old value is assigned to itself, so a cancelled prompt changes nothing.
    // The next command does the same.
    asteroid_slope_g = ask_number("Slope parameter( G): ").value_or(asteroid_slope_g);
    return {};
}

CommandResult fix_absolute_magnitude(Session&) {
    fixed_absolute_magnitude =
        ask_number("Enter override absolute mag (H) value:").value_or(fixed_absolute_magnitude);
    return {};
}

}  // namespace zelvanor
