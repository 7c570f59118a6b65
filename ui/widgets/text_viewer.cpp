/*
 * Shows a text file full screen, with scrolling, incremental search, saving and copying, and can
 * keep header lines in place or mark today in a calendar. `show_text_file` loads the text and
 * indexes its lines; `run_viewer` then draws, reads a key and acts on it until the user leaves.
 * Keys and clicks mostly just change the `Viewer`, and the next drawing brings its position back
 * into range. Help from a prompt box also comes here, while the viewer in turn opens prompts, so
 * the two can be nested.
 */
#include "ui/widgets/text_viewer.h"

#include <algorithm>
#include <cmath>

#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/utf8.h"
#include "lib/time/time_scales.h"
#include "ui/desktop/clipboard.h"
#include "ui/desktop/file_system.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"
#include "ui/widgets/file_chooser.h"
#include "ui/widgets/prompt_box.h"
#include "ui/widgets/viewed_text.h"

namespace zelvanor {
namespace {

constexpr int kTextClipboardFailure = 2039;
constexpr int kHeaderLines = 3;
constexpr int kSidewaysStep = 8;
// Colour pairs from this number up are redefined for the patches at each drawing, so `run_viewer`
// has to reload the usual pairs at the end.
constexpr int kFirstPatchPair = 18;
constexpr size_t kLongestSearch = 99;

struct StatusMessage {
    std::string_view text;
    int color;
};
constexpr StatusMessage kUsualMessage{"Cursor keys to move", kColorNormal};
constexpr StatusMessage kAtEndMessage{"Already at end of file!", kColorElements};
constexpr StatusMessage kAtTopMessage{"Already at top of file!", kColorElements};

// The text and its lines are views, so the string behind them must outlive the viewer. `current`
// and `first_shown` are line indexes from 0; `widest_shown` and `hot_words` describe the latest
// drawing and are what the next scroll or click is measured against.
struct Viewer {
    std::string_view text;
    std::vector<std::string_view> lines;
    int fixed_lines = 0;
    std::optional<CalendarCell> today = {};

    int current = 0;
    int first_shown = 0;
    int offset = 0;  ///< characters skipped at the left
    int widest_shown = 0;
    StatusMessage message = kUsualMessage;
    HotSpotList hot_words = {};

    bool searching = false;
    bool search_failed = false;
    EditedLine search{kLongestSearch};

    int count() const { return static_cast<int>(lines.size()); }
    int last_line() const { return count() - 1; }
    // With three fixed lines the current line can't go above index 3; in a file of two lines the
    // limit is the last one, index 1.
    int top_limit() const { return std::min(fixed_lines, last_line()); }
};

int text_rows() {
    // The bottom row is left for the status. The minimum of 1 also keeps the scroll bar arithmetic
    // from dividing by zero.
    return std::max(1, screen_lines() - 1);
}

int status_row(const Viewer& viewer) {
    // A short text has the status right below it: five lines on a tall screen put it on row 5.
    return std::min(text_rows(), viewer.count() - viewer.first_shown);
}

void settle_position(Viewer& viewer) {
    viewer.current = std::clamp(viewer.current, viewer.top_limit(), viewer.last_line());
    viewer.first_shown =
        std::max(0, std::min(viewer.current - text_rows() / 2, viewer.count() - text_rows()));
    // The limit comes from the widest line of the previous drawing: 100 columns on a screen of 80
    // allow an offset of at most 22.
    viewer.offset = std::max(0, std::min(viewer.offset, viewer.widest_shown - screen_columns() + 2));
}

int readable_color_on(int rgb) {
    constexpr int kBright = 48;
    // Adds the upper five bits of red, green and blue, which gives 0 to 93. White gives 93 and
    // gets black text; the grey 0x808080 gives 48, which isn't above the limit, and gets white.
    const int brightness = (rgb >> 19 & 31) + (rgb >> 11 & 31) + (rgb >> 3 & 31);
    return brightness > kBright ? 0x000000 : 0xffffff;
}

void draw_patches(const ViewedLine& line, int row, int offset, int& next_pair) {
    // Patches are left out altogether unless there is room for about one pair per screen line
    // above the reserved ones.
    if (usable_color_count() < screen_lines() + kFirstPatchPair)
        return;
    // `next_pair` runs on across the rows, since cells already drawn depend on their pair; a
    // number is used up only when the pair could be defined.
    for (const ColorPatch& patch : line.patches)
        if (patch.column >= offset && define_color_pair(next_pair, readable_color_on(patch.rgb), patch.rgb))
            recolor_cells(row, patch.column - offset, 2, next_pair++);
}

void draw_text_area(Viewer& viewer) {
    int next_pair = kFirstPatchPair;
    viewer.widest_shown = 0;
    for (int row = 0; row < status_row(viewer); ++row) {
        const int index = row < viewer.fixed_lines ? row : viewer.first_shown + row;
        const ViewedLine line = prepare_viewed_line(viewer.lines[index]);
        viewer.widest_shown = std::max(viewer.widest_shown, utf8_column_count(line.text));
        const bool is_current = index == viewer.current && row >= viewer.fixed_lines;
        draw_colored_text(utf8_skip_chars(line.text, viewer.offset), row, 0, kToEndOfLine,
                          is_current ? kColorElements : kColorNormal);
        draw_patches(line, row, viewer.offset, next_pair);
    }
}

void mark_today(const Viewer& viewer, const CalendarCell& cell) {
    // Converts the cell from positions in the file to the screen; the loop stops at the status row
    // so that this row isn't recoloured.
    const int first_row = cell.first_line - viewer.first_shown, column = cell.first_column - viewer.offset;
    for (int row = first_row; row < std::min(first_row + cell.line_count, status_row(viewer)); ++row) {
        recolor_cells(row, column, cell.column_count, kColorInfo);
        toggle_reverse_video(row, column, cell.column_count);
    }
}

void draw_status_row(Viewer& viewer) {
    const int row = status_row(viewer);
    const std::string place = format_text("   Line %d of %d", viewer.current, viewer.count());
    const int place_column = screen_columns() - 1 - static_cast<int>(place.size());
    draw_label(place, row, place_column, kColorProgress);
    const int end_of_words = place_column + 2;  // they may take two of its leading blanks

    const bool more_below = viewer.current < viewer.last_line();
    const bool more_above = viewer.current > 0;
    const struct {
        std::string_view text;
        int column;
        int key;
        bool shown;
    } words[] = {{"Back", 25, kKeyEscape, true},    {"pgDown", 30, kKeyPageDown, more_below},
                 {"End", 37, kKeyEnd, more_below},  {"pgUp", 41, kKeyPageUp, more_above},
                 {"Top", 46, kKeyHome, more_above}, {"Save", 50, alt_key('S'), true},
                 {"Copy", 55, alt_key('C'), true}};
    viewer.hot_words.clear();
    // The words stop at the first one that would run into the line count. If that text starts at
    // column 54, the limit is 56: "Save" ends at 54 and fits, "Copy" would end at 59 and is
    // dropped.
    for (const auto& word : words) {
        const int length = static_cast<int>(word.text.size());
        if (word.column + length > end_of_words)
            break;
        // The hot spot exists even while its word is hidden, so a click there still acts as the
        // key and can bring up the message that the end or the top is reached.
        add_hotspot(viewer.hot_words, word.key, row, word.column, length);
        if (word.shown)
            draw_label(word.text, row, word.column, kColorProgress);
    }

    std::string message(viewer.message.text);
    if (!viewer.search.text.empty())
        message += "  Find: " + edited_text(viewer.search) +
                   (viewer.search_failed ? "   Search text not found" : " ");
    draw_label(message, row, 0, viewer.message.color);
}

void draw_viewer(Viewer& viewer) {
    clear_screen();
    // The position must be settled before anything is drawn from it, and today's cell is marked
    // after the text, which would otherwise cover the mark.
    settle_position(viewer);
    draw_text_area(viewer);
    if (viewer.today)
        mark_today(viewer, *viewer.today);
    if (viewer.count() > text_rows())
        draw_scroll_bar(0, text_rows(), viewer.first_shown, viewer.count());
    draw_status_row(viewer);
}

int key_of_mouse_event(Viewer& viewer, const MouseEvent& event) {
    if (is_wheel(event))
        return event.action == MouseAction::kWheelUp ? kKeyUp : kKeyDown;
    if (event.line == status_row(viewer)) {
        const std::optional<HotSpot> word = find_hotspot(viewer.hot_words, event.line, event.column);
        return word ? word->key : kKeyNone;
    }
    if (event.column == screen_columns() - 1)
        viewer.current =
            static_cast<int>(long{viewer.count()} * std::min(event.line, text_rows()) / text_rows());
    else
        viewer.current = viewer.first_shown + event.line;
    return kKeyNone;
}

int read_viewer_key(Viewer& viewer) {
    for (;;) {
        const int key = read_key();
        // Outside a search a lowercase letter counts as its Alt key, so a plain "s" saves. While
        // searching, letters must stay as typed to reach the search text.
        if (key != kKeyMouse)
            return !viewer.searching && is_lower(ascii_of_key(key)) ? alt_key(ascii_of_key(key)) : key;
        if (const MouseEvent event = get_mouse_event(); is_wheel(event) || is_left_click(event))
            return key_of_mouse_event(viewer, event);
    }
}

void move_by(Viewer& viewer, int lines) {
    // The message appears only when the position is already at the limit; a page that goes too far
    // simply ends there.
    if (lines > 0 && viewer.current >= viewer.last_line())
        viewer.message = kAtEndMessage;
    else if (lines < 0 && viewer.current <= viewer.top_limit())
        viewer.message = kAtTopMessage;
    else
        viewer.current += lines;
}

/// False when the key is none of those that move.
bool act_on_movement_key(Viewer& viewer, int key) {
    const int page = std::max(1, screen_lines() - 2);
    if (key == kKeyDown || key == kKeyUp)
        move_by(viewer, key == kKeyDown ? 1 : -1);
    else if (key == kKeyPageDown || key == kKeyPageUp)
        move_by(viewer, key == kKeyPageDown ? page : -page);
    else if (key == kKeyHome || key == kKeyEnd)
        viewer.current = key == kKeyHome ? viewer.top_limit() : viewer.last_line();
    else if (key == kKeyRight || key == kKeyTab)
        viewer.offset += kSidewaysStep;
    else if (key == kKeyLeft || key == kKeyBackTab)
        viewer.offset = std::max(0, viewer.offset - 1) / kSidewaysStep * kSidewaysStep;
    else if (const int digit = alt_digit_of_key(key); digit >= 0)
        viewer.current = static_cast<int>(long{viewer.last_line()} * (digit + 1) / 11);
    else
        return false;
    return true;
}

void search_from(Viewer& viewer, int first_line) {
    const std::string wanted = edited_text(viewer.search);
    // Looks only downwards and doesn't wrap round. `first_line` may equal the number of lines, as
    // when searching on from the last one; the range is then empty and the search fails, leaving
    // the current line as it was.
    const auto found = std::find_if(viewer.lines.begin() + first_line, viewer.lines.end(),
                                    [&wanted](std::string_view line) { return contains(line, wanted); });
    viewer.search_failed = found == viewer.lines.end();
    if (!viewer.search_failed)
        viewer.current = static_cast<int>(found - viewer.lines.begin());
}

void act_on_search_key(Viewer& viewer, int key) {
    // Tested first, so '/' starts a new search even during one, and Enter ends the search and
    // clears its text.
    if (key == '/' || is_enter_key(key)) {
        viewer.searching = key == '/';
        set_edited_text(viewer.search, "");
    } else if (key == ctrl_key('F')) {
        viewer.searching = true;
        // Starts one line further on, or it would find the current match again. Typing below
        // searches from the current line itself, so a match that still fits stays put.
        search_from(viewer, viewer.current + 1);
    } else if (key == kKeyBackspace && viewer.search.text.empty()) {
        viewer.searching = false;
    } else if (viewer.searching && (key == kKeyBackspace || is_printable_key(key))) {
        apply_edit_key(viewer.search, key);
        search_from(viewer, viewer.current);
    }
}

bool write_copy(const Viewer& viewer, const std::string& path) {
    // Writes the whole text as loaded, not the indexed lines, and drops the colour escapes that
    // only the viewer needs.
    const bool written = write_program_file(path, "wb", without_color_escapes(viewer.text));
    if (!written)
        report_file_error(path);
    return written;
}

void act_on_key(Viewer& viewer, int key) {
    // Both notices are reset here, so they last until the next key or click.
    viewer.message = kUsualMessage;
    viewer.search_failed = false;
    if (key == alt_key('S')) {
        if (const std::optional<std::string> path = choose_file_to_save("Save file"))
            write_copy(viewer, *path);
    } else if (key == alt_key('C')) {
        // The clipboard is filled from a file, so nothing is copied when that file couldn't be
        // written; `write_copy` has then reported the error.
        if (const std::string path = make_config_path("tfile"); write_copy(viewer, path))
            confirm_copy(file_to_clipboard(path));
    } else if (!act_on_movement_key(viewer, key)) {
        act_on_search_key(viewer, key);
    }
}

void run_viewer(Viewer& viewer) {
    const SavedScreen screen;
    discard_typeahead();  // before the cursor hides, which tells that the viewer listens
    const ScopedCursorShape cursor(CursorShape::kHidden);
    for (;;) {
        draw_viewer(viewer);
        const int key = read_viewer_key(viewer);
        // Checked before the key is acted on, so Esc closes the viewer even during a search.
        if (key == kKeyEscape || key == kKeyExit || key == alt_key('Q'))
            break;
        act_on_key(viewer, key);
    }
    load_color_pairs();  // the patches took over some of the stations' pairs
}

/// Ordinary files only: a device or a pipe might never end.
std::optional<std::string> read_viewed_file(std::string_view name) {
    // The program's own path is tried before the name as given, so its file wins when both exist.
    for (const std::string& path : {program_file_path(name), std::string(name)})
        if (path_kind(path) == PathKind::kFile)
            return read_program_file(path, "rb");
    return std::nullopt;
}

}  // namespace

void show_text_file(std::string_view name, ViewerMode mode) {
    const std::optional<std::string> text = read_viewed_file(name);
    if (!text)
        show_and_log_error(format_text("Couldn't open '%s'", std::string(name).c_str()));
    // An empty file closes without a message. This also guarantees text to index, which `lines[0]`
    // and the clamping of the position rely on.
    if (!text || text->empty())
        return;
    Viewer viewer{*text, index_viewer_lines(*text), mode == ViewerMode::kFixedHeader ? kHeaderLines : 0};
    // Julian dates turn over at noon, so rounding makes the day number change at midnight:
    // 2460000.4 gives 2460000 and 2460000.5 gives 2460001.
    if (mode == ViewerMode::kCalendar)
        viewer.today = find_calendar_cell(viewer.lines[0], static_cast<int>(std::lround(current_jd())));
    if (viewer.today)
        viewer.current = viewer.today->day_line;
    run_viewer(viewer);
}

void show_calendar() {
    // "calend.txt" takes precedence whenever it can be opened; "calendar.txt" is the fallback.
    show_text_file(open_program_file("calend.txt", "clrb") ? "calend.txt" : "calendar.txt",
                   ViewerMode::kCalendar);
}

bool confirm_copy(CopyStatus status) {
    // Success is silent; another status shows a message and returns false, so callers needn't
    // report it themselves.
    const bool copied = status == CopyStatus::kDone;
    if (!copied)
        prompt_box(get_text(kTextClipboardFailure), kColorStatus);
    return copied;
}

}  // namespace zelvanor
