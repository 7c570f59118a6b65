/*
 * Brings the session in line with the last command, then redraws the main display from the top
 * down. The cursor is settled and the elements are written first, since the drawing shows the
 * outcome of both. Each part then tells the next where to start, and the lines and hot spots noted
 * in `MainScreen` on the way are what the mouse handling later goes by. The clock can be redrawn
 * alone between passes, on the line that the last full pass found for it.
 */
#include "ui/screens/main_display.h"

#include <algorithm>
#include <ctime>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "output/elements/element_format.h"
#include "output/elements/write_elements.h"
#include "ui/screens/elements_area.h"
#include "ui/screens/menu_area.h"
#include "ui/screens/observation_area.h"
#include "ui/screens/observation_info.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

constexpr int kClockWidth = 9;

void settle_cursor(Session& session, bool select_it_alone) {
    // There must be at least one observation, as `std::clamp` needs an upper bound that is not
    // below the lower. With 40 observations, a cursor that a command left at 40 goes back to 39.
    session.list.current = std::clamp(session.list.current, 0, session.observation_count() - 1);
    if (!select_it_alone)
        return;
    for (ObservationRecord& obs : session.observations)
        set_selected(obs, false);
    set_selected(session.current_observation(), true);
}

/// The mean residual among the elements takes the form of the residuals in the list.
void match_element_format(DisplayOptions& display) {
    // Both bits are cleared first, so that a form the list has dropped does not linger; the other
    // bits of the format stay as they are.
    display.element_format &= ~(kElementsPreciseResiduals | kElementsWeightedResiduals);
    if ((display.residual_format & (kResidualPrecise | kResidualSuperPrecise)) != 0)
        display.element_format |= kElementsPreciseResiduals;
    if ((display.residual_format & kResidualInSigmas) != 0)
        display.element_format |= kElementsWeightedResiduals;
}

void update_elements_file(Session& session, const CommandResult& command, MainScreen& screen) {
    if (debug_level > 2)
        debug_log("update_element_display = %d\n", command.update_elements);
    // This comes before the writing, which takes the format. Without an update, `elements_result`
    // keeps the value of the last writing.
    match_element_format(session.display);
    if (command.update_elements)
        screen.elements_result = write_elements(
            session.orbit, session.epoch, session.epoch_shown, session.observations, session.constraints,
            session.display.element_digits, command.is_variant, session.display.element_format);
    save_orbit_requested = false;
    if (debug_level > 2)
        debug_log("elements written\n");
}

/// A copy for other programs, which is not worth a message box at every key when it cannot be written.
void keep_comments_file(const std::string& text, MainScreen& screen) {
    // The file is written only when the text has changed. The text is remembered even after a
    // failure, so the next try waits for a different text.
    if (text != screen.comments_text && !write_program_file("comments.txt", "cw", text) && debug_level != 0)
        debug_log("%s\n", open_error_text("comments.txt").c_str());
    screen.comments_text = text;
}

/// Returns the next free line.
int draw_observation_info(const Session& session, MainScreen& screen) {
    constexpr int kLongestLineWithClock = 71;
    constexpr std::string_view kSigmaWord = "Sigma";
    std::string text = format_observation_info(session.observations);
    if (session.display.use_unicode_text)
        replace_all_in_string(text, " +/- ", " ± ");
    std::vector<std::string> lines = split_lines(text);
    std::erase(lines, "");

    int line = screen.info_line;
    std::string comments;
    screen.clock_line = 0;
    for (const std::string& info : lines) {
        draw_colored_text(info, line, 0, kToEndOfLine,
                          kColorInfo | (&info == &lines.back() ? kColorUnderline : 0));
        // The place is counted in columns, not bytes: a "±" before the word takes two bytes in
        // UTF-8 but one column.
        if (const size_t at = info.find(kSigmaWord); at != std::string::npos)
            add_hotspot(screen.spots, '%', line, utf8_column_count(slice(info, 0, at)), kSigmaWord.size());
        // The first line that is short enough gets the clock. On 80 columns the clock starts at
        // column 71, so a line may be up to 71 columns wide; on 70 columns the limit drops to 61.
        if (screen.clock_line == 0 &&
            utf8_column_count(info) <= std::min(kLongestLineWithClock, screen_columns() - kClockWidth))
            screen.clock_line = line;
        comments += info + "\n";
        ++line;
    }
    keep_comments_file(comments, screen);
    return line;
}

void draw_status(const Session& session, const CommandResult& command) {
    show_obs_counter(session.observation_count(), session.list.current, kColorProgress);
    if (command.message.empty())
        return;
    std::string text(trim_trailing_blanks(command.message));
    if (command.switch_state)
        text += *command.switch_state ? " on" : " off";
    // The text ends one column short of the right edge: 20 columns of text on a screen of 80 start
    // at 59. A text wider than the screen starts at 0.
    draw_colored_text(text, screen_lines() - 1, std::max(0, screen_columns() - utf8_column_count(text) - 1),
                      kToEndOfLine, kColorStatus);
}

}  // namespace

void draw_main_display(Session& session, const CommandResult& last_command, MainScreen& screen) {
    settle_cursor(session, last_command.follow_cursor);
    update_elements_file(session, last_command, screen);

    clear_screen();
    screen.spots.clear();
    session.display.menu_lines = draw_command_menu(session, screen.spots);
    show_perturber_toggles(session.display.menu_lines, screen.spots);
    screen.info_line = session.display.menu_lines + 1;
    screen.elements_line = draw_observation_info(session, screen);
    draw_observation_area(session, draw_elements_area(session.display, screen), last_command.follow_cursor,
                          screen);
    draw_status(session, last_command);
    draw_clock(screen);
}

void draw_clock(const MainScreen& screen) {
    if (screen.clock_line != 0) {
        timespec now{};
        std::timespec_get(&now, TIME_UTC);
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        draw_label(format_text("%02d:%02d:%02d ", local.tm_hour, local.tm_min, local.tm_sec),
                   screen.clock_line, screen_columns() - kClockWidth, kColorInfo);
    }
    // Drawing leaves the cursor elsewhere, so it is parked at the bottom left, also when there is
    // no clock to draw.
    move_cursor({screen_lines() - 1, 0});
}

}  // namespace zelvanor
