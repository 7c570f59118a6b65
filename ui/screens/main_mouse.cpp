/*
 * Turns a mouse event on the main display into a key for the caller to run, or acts on the list,
 * the selection or the legend directly. A press only sets the start of a drag. For other events
 * the wheel and pointer are stored in `session.trigger` first, then the hot spots are tried, and
 * the area under the pointer is consulted only when no spot gave a key. All places are those of
 * the last redraw, held in `MainScreen`. Changes to the session become visible with the next
 * redraw.
 */
#include "ui/screens/main_mouse.h"

#include <algorithm>
#include <cinttypes>

#include "engine/dynamics/orbit_model.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "output/elements/element_lines.h"
#include "ui/screens/observation_area.h"
#include "ui/terminal/drawing.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/pickers.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextObservationMenu = 2022;
constexpr int kTextElementsMenu = 2037;
constexpr int kTextStationMenu = 2050;
constexpr int kFastWheelLines = 5;

// Following the cursor makes the next redraw select the cursor's observation and deselect the
// others, so this is not for actions that leave a larger selection.
MouseOutcome cursor_moved() {
    return {.result = {.follow_cursor = true}};
}

// Negative is towards the start of the list, and 0 means that the event is no turn of the wheel.
// Turning up with Ctrl held gives -5.
int wheel_lines(const MouseEvent& event) {
    if (!is_wheel(event))
        return 0;
    return (event.action == MouseAction::kWheelUp ? -1 : 1) * (event.ctrl ? kFastWheelLines : 1);
}

/// `rows` are the lines of the menu, each with the key that it stands for.
int key_of_menu_line(std::optional<int> line, std::span<const int> rows) {
    // No line, or one beyond the table, gives no key, so a menu text may have more lines than
    // there are keys.
    return line && *line < static_cast<int>(rows.size()) ? rows[*line] : kKeyNone;
}

std::string menu_for_station(int text_number, std::string_view code) {
    std::string menu = get_text(text_number);
    replace_all_in_string(menu, "$", code);
    return menu;
}

/// Only a few spots answer to the wheel. Over the others it scrolls, and must not set off their commands.
int key_of_wheel_on_spot(int spot_key, bool upward) {
    if (spot_key == alt_key('X'))
        return upward ? function_key(4) : function_key(5);
    if (spot_key == 't')
        return upward ? PSEUDO_KEY_RESID_NEXT : PSEUDO_KEY_RESID_PREV;
    // The key is the same for both directions here; which way the wheel went is still to be found
    // in `session.trigger.wheel`.
    return spot_key == 'b' ? spot_key : kKeyNone;
}

int key_of_spot(Session& session, const MainScreen& screen, const MouseEvent& event) {
    const std::optional<HotSpot> spot = find_hotspot(screen.spots, event.line, event.column);
    // A release is ignored so that a drag that happens to end over a spot does not set off its
    // command.
    if (!spot || spot->key == kSizeHintSpot || event.action == MouseAction::kRelease)
        return kKeyNone;
    if (is_wheel(event))
        return key_of_wheel_on_spot(spot->key, event.action == MouseAction::kWheelUp);
    if (spot->key != PSEUDO_KEY_STATION_CLICK)
        return spot->key;
    // The key says nothing about the row, so the cursor has to be on the clicked observation
    // before the command runs.
    session.list.current = observation_on_line(session, screen, event.line);
    return event.button == 1 ? 'T' : 'X';
}

MouseOutcome scroll_with_wheel(Session& session, int lines) {
    session.list.first_shown += lines;
    // The cursor goes along only when a single observation is selected. Otherwise only the view
    // scrolls, because a redraw that follows the cursor would replace the selection.
    if (count_selected(session) != 1)
        return {};
    move_cursor_by_rows(session, lines);
    return cursor_moved();
}

MouseOutcome use_station_legend(Session& session, const std::string& code, const MouseEvent& event) {
    // The menu's first lines, up to `kLegendLarge`, are the sizes of the legend and are stored as
    // they are. The lines named here go on from there and must keep the order of the menu text.
    enum : int { kNextLine = kLegendLarge + 1, kPreviousLine, kOtherStationLine, kLineCount };
    int line = event.action == MouseAction::kWheelUp ? kPreviousLine : kNextLine;
    if (!is_wheel(event)) {
        const BoxStyle style{
            .color = kColorMenu, .prompt_help_file = "mpc_area.txt", .beside = session.trigger.pointer};
        // `kLineCount` stands for a menu left without a choice. It passes none of the tests below,
        // so nothing changes and no key results.
        line = choose_menu_entry(menu_for_station(kTextStationMenu, code), session.display.mpc_code_list_size,
                                 kLineCount, style)
                   .value_or(kLineCount);
    }
    if (line == kNextLine || line == kPreviousLine) {
        move_cursor_to_station(session, line == kNextLine ? 1 : -1, code);
        return cursor_moved();
    }
    if (line <= kLegendLarge)
        session.display.mpc_code_list_size = line;
    return {line == kOtherStationLine ? alt_key('X') : kKeyNone};
}

int run_elements_menu(const Session& session, const MainScreen& screen) {
    // One key for each line of the menu, from the top: the third line gives Alt-R. A change in the
    // order of the menu text needs the same change here.
    constexpr int kKeys[] = {alt_key('I'), 's', alt_key('R'), 'e', alt_key('N'), 'l', 'p', 'P', '+'};
    const std::pair<std::string_view, std::string> fields[] = {
        {"$FRA", menu_entry_name(get_text(kTextElementFrameMenu), setting_as_int("ELEMENTS_FRAME"))},
        {"$CEN", element_center_name(element_center)},
        {"$EPO", screen.epoch_text},
        {"$CON", session.constraints.empty() ? "(none)" : session.constraints},
        {"$REF", elements_reference()},
    };
    std::string menu = get_text(kTextElementsMenu);
    for (const auto& [name, value] : fields)
        replace_all_in_string(menu, name, value);
    const int key = prompt_box_at(menu, session.trigger.pointer,
                                  {.color = kColorMenu, .prompt_help_file = "elem_pop.txt"});
    return key_of_menu_line(clicked_line(key), kKeys);
}

/// Every click of a double or triple click comes here, so the arrows step once for each.
void use_scroll_bar(Session& session, const MainScreen& screen, int row) {
    int& first_shown = session.list.first_shown;
    if (row == 0)
        --first_shown;
    else if (row == screen.list_rows - 1)
        ++first_shown;
    else
        first_shown = row * session.observation_count() / screen.list_rows - screen.list_rows / 2;
}

/// Selects the observations when at most half of them are selected, else deselects them; true in the first
/// case.
bool toggle_selection(Session& session, std::span<const int> indices) {
    const size_t selected = std::count_if(indices.begin(), indices.end(), [&session](int index) {
        return is_selected(session.observations[index]);
    });
    // Doubling avoids rounding the half: of three observations, one selected gives 2 <= 3 and
    // selects them all, while two give 4 <= 3 and deselect them.
    const bool select = 2 * selected <= indices.size();
    for (const int index : indices)
        set_selected(session.observations[index], select);
    return select;
}

CommandResult toggle_station_selection(Session& session, const std::string& code) {
    int count = 0, selected = 0;
    for (const ObservationRecord& obs : session.observations) {
        count += is_from_station(obs, code) ? 1 : 0;
        selected += is_from_station(obs, code) && is_selected(obs) ? 1 : 0;
    }
    // Exactly half counts as selected here, unlike in `toggle_selection`: two of four give 4 < 4,
    // and the station's observations are deselected.
    const bool select = 2 * selected < count;
    for (ObservationRecord& obs : session.observations)
        if (is_from_station(obs, code))
            set_selected(obs, select);
    return {format_text("%d obs from (%s) %sselected\n", count, code.c_str(), select ? "" : "de")};
}

void toggle_inclusion(ObservationRecord& obs) {
    obs.is_included = !obs.is_included;
}

/// The menu of the current observation. The second click of a double click on its row closes it and acts as
/// the double click.
MouseOutcome run_observation_menu(Session& session) {
    constexpr int kStationSelectionLine = 2;
    // The station line has no key, as it is handled below, but it needs its entry so that the keys
    // after it stay on their lines.
    constexpr int kKeys[] = {'x', '%', kKeyNone, function_key(4), function_key(5)};
    const std::string code = session.current_observation().mpc_code;
    const int key = prompt_box_at(menu_for_station(kTextObservationMenu, code), session.trigger.pointer,
                                  {.color = kColorMenu, .closes_on_repeated_click = true});
    // `use_observation_row` has put the cursor on the clicked row before opening the menu, so the
    // current observation is the one under both clicks.
    if (key == kKeyRepeatedClick) {
        toggle_inclusion(session.current_observation());
        return {};
    }
    const std::optional<int> line = clicked_line(key);
    if (line == kStationSelectionLine)
        return {.result = toggle_station_selection(session, code)};
    return {key_of_menu_line(line, kKeys)};
}

/// The observations on the rows from one to another, both included.
std::span<const int> rows_between(const Session& session, int index_a, int index_b) {
    // The list may be in another order than the observations, so the range is taken by position.
    // Positions 7 and 4 give the four entries from 4 on. The result is a view into
    // `index_at_position` and is good only until that changes.
    const int a = position_in_list(session, index_a), b = position_in_list(session, index_b);
    return std::span(session.list.index_at_position).subspan(std::min(a, b), std::abs(a - b) + 1);
}

MouseOutcome use_observation_row(Session& session, int index, const MouseEvent& event) {
    ObservationRecord& obs = session.observations[index];
    const bool is_range = event.shift || event.action == MouseAction::kRelease;
    // The range must be taken before the cursor moves, because the old cursor is its other end:
    // where the press of a drag put it, or where it stood before a Shift click. Any other click
    // has its own row as the range.
    const std::span<const int> range = rows_between(session, is_range ? session.list.current : index, index);
    session.list.current = index;
    if (is_double_click(event)) {
        toggle_inclusion(obs);
    } else if (event.ctrl) {
        set_selected(obs, !is_selected(obs));
    } else if (event.shift) {
        toggle_selection(session, range);
    } else if (event.button != 1) {
        return run_observation_menu(session);
    } else {
        // With everything deselected first, `toggle_selection` finds none selected in the range
        // and so selects it, whether it is one row or a whole drag.
        for (ObservationRecord& other : session.observations)
            set_selected(other, false);
        toggle_selection(session, range);
    }
    // The redraw is not told to follow the cursor, which would cut the new selection down to a
    // single row.
    return {};
}

bool is_on_scroll_bar(const Session& session, const MainScreen& screen, const MouseEvent& event) {
    // The bar takes the last column only when the list does not fit on its rows. Otherwise that
    // column belongs to the observations.
    return screen.is_list_row(event.line) && event.column == screen_columns() - 1 &&
           screen.list_rows < session.observation_count();
}

MouseOutcome act_by_area(Session& session, const MainScreen& screen, const MouseEvent& event) {
    const bool is_click = event.action == MouseAction::kClick;
    // The legend is tested before the general case of the wheel, as turning the wheel over it
    // steps through a station's observations instead of scrolling.
    if (screen.is_legend_row(event.line) && (is_click || is_wheel(event)))
        return use_station_legend(session, screen.legend_codes[event.line - screen.legend_line], event);
    if (is_wheel(event))
        return scroll_with_wheel(session, session.trigger.wheel);
    // The bar lies within the rows of the list, so it has to be tested before them. The rows also
    // take releases, which end a drag, while the areas above the list take only clicks.
    if (is_on_scroll_bar(session, screen, event))
        use_scroll_bar(session, screen, event.line - screen.list_line);
    else if (screen.is_list_row(event.line))
        return use_observation_row(session, observation_on_line(session, screen, event.line), event);
    else if (is_click && event.line >= screen.info_line && event.line < screen.elements_line)
        return {alt_key('Q')};
    else if (is_click && event.line >= screen.elements_line && event.line < screen.list_line - 1)
        return {event.button == 1 ? ctrl_key('B') : run_elements_menu(session, screen)};
    return {};
}

}  // namespace

MouseOutcome handle_mouse_event(Session& session, const MainScreen& screen, const MouseEvent& event) {
    if (event.action == MouseAction::kPress) {
        // A press with Shift leaves the cursor alone, since the click that follows needs its old
        // place as the start of the range.
        if (event.button == 1 && !event.shift && screen.is_list_row(event.line) &&
            !is_on_scroll_bar(session, screen, event))
            session.list.current = observation_on_line(session, screen, event.line);
        return {};
    }
    // Both are set before anything acts on the event: the menus open at the pointer, the scrolling
    // takes its lines from `wheel`, and a command run for a returned key finds them there too.
    session.trigger.wheel = wheel_lines(event);
    session.trigger.pointer = {event.line, event.column};
    if (const int key = key_of_spot(session, screen, event); key != kKeyNone)
        return {key};
    MouseOutcome outcome = act_by_area(session, screen, event);
    // The debug text gives way to a message that the action itself has produced.
    if (session.display.mouse_debug && outcome.result.message.empty())
        outcome.result.message = format_text("x=%d y=%d z=%d button=%" PRIx64, event.column, event.line, 0,
                                             mouse_state_word(event));
    return outcome;
}

}  // namespace zelvanor
