/*
 * Changes how the observations and their residuals are displayed. Much of the state is packed into
 * the bits of `session.display.residual_format`, which the commands flip one by one or replace as
 * a group through `replace_format_bits`; other switches are fields of the session or globals. The
 * commands compute nothing about the orbit; they return a message and, where the elements file
 * depends on the choice, a request to write it again.
 */
#include "ui/commands/display_commands.h"

#include <algorithm>

#include "lib/support/language.h"
#include "lib/support/numbers.h"
#include "ui/commands/cursor_commands.h"
#include "ui/screens/observation_info.h"
#include "ui/terminal/drawing.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/pickers.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextLanguageMenu = 2035;
constexpr int kTextResidualPairMenu = 2062;

/// The bits of each entry of that menu.
constexpr int kResidualPairs[] = {0, kResidualTimeAndCross, kResidualInSigmas};
constexpr int kResidualPairCount = std::size(kResidualPairs);

// Meant for a single bit. Given several, it would be true as soon as one of them is set.
bool shows(const Session& session, ResidualFormat bit) {
    return (session.display.residual_format & bit) != 0;
}

// Clears the whole group first, so that the former choice can't remain set beside the new one.
// `bits` has to lie within `field`, or it would switch on something outside the group.
void replace_format_bits(Session& session, int field, int bits) {
    session.display.residual_format = (session.display.residual_format & ~field) | bits;
}

// The inverse of `kResidualPairs`: the numbers are indexes into that array, so the two have to be
// changed together. If both bits are set, sigmas win.
int residual_pair_entry(const Session& session) {
    return shows(session, kResidualInSigmas) ? 2 : shows(session, kResidualTimeAndCross) ? 1 : 0;
}

// Takes any entry number and wraps it round, which lets the next and previous commands just add or
// subtract 1: with three entries, 3 becomes 0 and -1 becomes 2.
CommandResult show_residual_pair(Session& session, int entry, std::string message = {}) {
    replace_format_bits(session, kResidualTimeAndCross | kResidualInSigmas,
                        kResidualPairs[floor_mod(entry, kResidualPairCount)]);
    return {.message = std::move(message), .update_elements = true};
}

// Both precision bits are replaced at once, so at most one is set afterwards and the cycle has
// just three states.
CommandResult show_precision(Session& session, int bits, std::string message) {
    replace_format_bits(session, kResidualPrecise | kResidualSuperPrecise, bits);
    // The second member is `switch_state`, so " on" follows the message.
    return {std::move(message), true};
}

}  // namespace

CommandResult toggle_list_order(Session& session) {
    const bool was_by_time = session.display.order == ObservationOrder::kByTime;
    session.display.order = was_by_time ? ObservationOrder::kByStation : ObservationOrder::kByTime;
    // Comes after the new order is stored, because the session is all that this function is given
    // to go by.
    order_observation_list(session);
    return {was_by_time ? "Obs sorted by MPC code" : "Obs sorted by date"};
}

CommandResult cycle_legend_size(Session& session) {
    constexpr const char* kMessages[] = {"One MPC code listed", "Normal MPC code listing",
                                         "Many MPC codes listed"};
    int& size = session.display.mpc_code_list_size;
    size = size == kLegendOneRow ? kLegendNormal : size == kLegendNormal ? kLegendLarge : kLegendOneRow;
    // Indexed by the new size, so the three legend constants have to be 0, 1 and 2, in the order
    // of the messages.
    return {kMessages[size]};
}

CommandResult choose_residual_pair(Session& session) {
    const std::string menu = get_text(kTextResidualPairMenu);
    const std::optional<int> entry =
        choose_menu_entry(menu, residual_pair_entry(session), kResidualPairCount,
                          {.color = kColorMenu, .prompt_help_file = "residfmt.txt"});
    // Without a choice the result is empty: the format stays and the elements file is not written
    // again.
    return entry ? show_residual_pair(session, *entry, menu_entry_name(menu, *entry)) : CommandResult{};
}

CommandResult show_next_residual_pair(Session& session) {
    return show_residual_pair(session, residual_pair_entry(session) + 1);
}

CommandResult show_previous_residual_pair(Session& session) {
    return show_residual_pair(session, residual_pair_entry(session) - 1);
}

CommandResult cycle_residual_precision(Session& session) {
    // Goes from normal to precise to super-precise and back; each test looks at the present state
    // and sets the one that follows.
    if (shows(session, kResidualSuperPrecise))
        return show_precision(session, 0, "Normal resids");
    if (shows(session, kResidualPrecise))
        return show_precision(session, kResidualSuperPrecise, "Super-precise resids");
    return show_precision(session, kResidualPrecise, "Precise resids");
}

CommandResult toggle_magnitude_residuals(Session& session) {
    session.display.residual_format ^= kResidualMagnitudes;
    // Read after the flip, so the status line tells the new state.
    return {"Magnitude residual display turned", shows(session, kResidualMagnitudes)};
}

CommandResult toggle_extra_columns(Session& session) {
    session.display.residual_format ^= kResidualExtraColumns;
    return {};
}

CommandResult toggle_computer_friendly_residuals(Session& session) {
    session.display.residual_format ^= kResidualComputerFriendly;
    return {};
}

CommandResult choose_position_format(Session& session) {
    session.display.residual_format =
        select_obs_format(session.display.residual_format, ObsFormatField::kRaDec);
    return {"Obs RA/dec format reset"};
}

CommandResult choose_time_format(Session& session) {
    // Has to come first, or turning the wheel would open the format menu.
    if (session.trigger.wheel != 0)
        return step_through_time(session);
    session.display.residual_format =
        select_obs_format(session.display.residual_format, ObsFormatField::kTime);
    return {"Obs time format reset"};
}

CommandResult cycle_sigma_column(Session& session) {
    // Both new values are worked out from the old state before the format bit is replaced.
    // Starting with neither shown, the sigmas come on; with sigmas on, they go off and the
    // designations come on; with designations on, both end up off.
    const bool show_designations = show_sigmas_in_obs_lines && !shows(session, kResidualShowDesignations);
    show_sigmas_in_obs_lines = !show_sigmas_in_obs_lines && !shows(session, kResidualShowDesignations);
    replace_format_bits(session, kResidualShowDesignations,
                        show_designations ? kResidualShowDesignations : 0);
    if (show_designations)
        return {"Showing packed desigs in obs area"};
    return {"Sigma display", show_sigmas_in_obs_lines};
}

CommandResult toggle_alternative_info(Session&) {
    return flip_switch(alternative_obs_info, "Display of 'alternative' observation info is");
}

CommandResult toggle_details_view(Session&) {
    obs_info_details_view = !obs_info_details_view;
    return {};
}

CommandResult toggle_comment_view(Session& session) {
    session.display.comment_view = !session.display.comment_view;
    return {};
}

CommandResult toggle_mouse_debugging(Session& session) {
    return flip_switch(session.display.mouse_debug, "Mouse debugging");
}

CommandResult choose_language(Session&) {
    constexpr std::string_view kLetters = "efirsd";  // in the order of the menu
    const int key = run_prompt_box(get_text(kTextLanguageMenu));
    const std::optional<int> line = clicked_line(key);
    // A click counts lines from 0, so the third line gives 'i', while a typed letter stands for
    // itself. Anything not in `kLetters` leaves the language as it is.
    const char letter = line ? char_at(kLetters, *line) : ascii_of_key(key);
    if (!contains(kLetters, letter))
        return {};
    select_language(letter);
    return {.update_elements = true};
}

CommandResult add_menu_line(Session& session) {
    ++session.display.menu_lines;
    return {"Adding a menu line"};
}

CommandResult remove_menu_line(Session& session) {
    // Never goes below one line, however often the key is pressed.
    session.display.menu_lines = std::max(session.display.menu_lines - 1, 1);
    return {"Removing a menu line"};
}

CommandResult report_new_size(Session&) {
    return {format_text("KEY_RESIZE: %d x %d", screen_columns(), screen_lines())};
}

}  // namespace zelvanor
