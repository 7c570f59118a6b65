/*
 * Checks the terminal widgets through functions that take keys, clicks, text and screen sizes as
 * plain values, so no terminal has to be open. The line editor tests feed keys to an `EditedLine`,
 * and the box tests compare computed positions and the keys that clicks stand for. The calendar
 * test ties two programs together: it looks days up in "calendar.txt" the way the viewer does and
 * compares the cells with the calendar functions.
 */
#include <gmock/gmock.h>

#include <clocale>

#include "lib/support/files.h"
#include "lib/time/calendars.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"
#include "ui/widgets/box_layout.h"
#include "ui/widgets/line_editor.h"
#include "ui/widgets/numbered_menu.h"
#include "ui/widgets/viewed_text.h"

namespace zelvanor {
namespace {

// Blanks behind the cursor are skipped to find the word, which then goes whole, even the part
// after the cursor. With the cursor at 6, inside "def", columns 3 to 6 are removed. At 9, on the
// "g", the word found is again "def", and the two blanks after it stay. At column 0 the word
// starting there goes.
TEST(LineEditor, DeletesAWordWithTheBlanksBeforeIt) {
    const struct {
        std::string_view text;
        size_t cursor;
        std::string_view result;
        size_t new_cursor;
    } cases[] = {{"abc def ghi", 6, "abc ghi", 3},
                 {"abc def  ghi", 9, "abc  ghi", 3},
                 {"abc def", 0, " def", 0},
                 {"   ", 2, "", 0},
                 {"", 0, "", 0}};
    for (const auto& c : cases) {
        EditedLine line;
        set_edited_text(line, c.text);
        line.cursor = c.cursor;
        apply_edit_key(line, ctrl_key('W'));
        EXPECT_EQ(edited_text(line), c.result);
        EXPECT_EQ(line.cursor, c.new_cursor) << c.text;
    }
}

// The limit of 4 counts characters, not bytes. Typing starts in overwrite mode, so after Home the
// λ replaces "a"; Insert then lets "x" push "bc" along to "λxbc", and "y" finds no room.
TEST(LineEditor, OverwritesOrInsertsUpToItsLength) {
    EditedLine line{4};
    for (const int key : std::initializer_list<int>{'a', 'b', 'c', kKeyHome, 0x3bb, kKeyInsert, 'x'})
        EXPECT_EQ(apply_edit_key(line, key), EditOutcome::kHandled);
    EXPECT_EQ(apply_edit_key(line, 'y'), EditOutcome::kFull);
    EXPECT_EQ(apply_edit_key(line, kKeyUp), EditOutcome::kNotForEditor);
    EXPECT_EQ(edited_text(line), "λxbc");
    // The cursor stands after "x": Delete takes "b", two backspaces take "x" and "λ", and the last
    // one finds nothing before the cursor.
    for (const int key : {kKeyDelete, kKeyBackspace, kKeyBackspace, kKeyBackspace})
        apply_edit_key(line, key);
    EXPECT_EQ(edited_text(line), "c");
}

TEST(BoxLayout, StaysOnTheScreen) {
    // Wider and taller than the screen, so both directions have to be cut.
    const std::string huge = std::string(300, 'x') + std::string(300, '\n');
    const struct {
        std::string_view text;
        BoxStyle style;
        bool has_edit_field;
        int top, left, width;
    } cases[] = {
        {"", {}, true, 11, 32, 16},
        {"", {}, false, 11, 39, 2},
        {"ab\ncd", {.prompt_help_file = "page"}, false, 11, 36, 8},
        {"ab\ncd", {.beside = ScreenPoint{3, 10}}, false, 4, 10, 4},
        {"ab\ncd", {.beside = ScreenPoint{23, 79}}, false, 21, 74, 4},
        {huge, {}, true, 0, 0, 80},
    };
    for (const auto& c : cases) {
        // On 80 columns a box of width 16 is centred at (80 - 16) / 2 = 32. A box beside a point
        // opens on the line below it, or above and further left when the corner of the screen
        // leaves no room.
        const BoxLayout box = lay_out_box(c.text, c.style, c.has_edit_field, {24, 80});
        EXPECT_EQ(std::tuple(box.top, box.left, box.width()), std::tie(c.top, c.left, c.width));
    }
}

TEST(BoxLayout, MapsClicksToLinesAndGridItems) {
    const BoxLayout box{{"", "", "", "Cancel"}, 5, 10, 20};
    // Takes offsets from the box's corner and turns a click that hits nothing into `kKeyNone`.
    const auto key_at = [&box](int grid_items, int y, int x) {
        const auto target =
            box_target_at(box, {.prompt_grid_items = grid_items}, {box.top + y, box.left + x});
        return target ? target->key : kKeyNone;
    };
    EXPECT_EQ(key_at(0, 2, 21), function_key(3));
    EXPECT_EQ(key_at(0, -1, 9), kKeyNone);
    EXPECT_EQ(key_at(0, 0, 22), kKeyNone);
    // Grid items count on from `function_key(1)`, so adding 8 gives the ninth of ten. One line
    // lower there is no item left, and the "Cancel" line gives Escape.
    EXPECT_EQ(key_at(10, 1, 9), function_key(1) + 8);
    EXPECT_EQ(key_at(10, 2, 9), kKeyNone);
    EXPECT_EQ(key_at(10, 3, 9), kKeyEscape);
}

// Closing takes a click event with a count of exactly 2, on the same line and at most one column
// from the opening point, in a box that asks for it.
TEST(BoxLayout, ClosesForTheSecondClickOfTheClickThatOpenedIt) {
    const ScreenPoint opened_at{12, 40};
    const auto click = [](int line, int column, int clicks) {
        return MouseEvent{
            .action = MouseAction::kClick, .line = line, .column = column, .button = 3, .clicks = clicks};
    };
    const struct {
        bool asks;
        MouseEvent event;
        bool closes;
    } cases[] = {
        {true, click(12, 40, 2), true},
        {true, click(12, 41, 2), true},
        {true, click(12, 40, 1), false},
        {true, click(12, 40, 3), false},
        {true, click(13, 40, 2), false},
        {true, click(12, 42, 2), false},
        {false, click(12, 40, 2), false},
        {true, {.action = MouseAction::kPress, .line = 12, .column = 40, .button = 3, .clicks = 2}, false},
    };
    for (const auto& c : cases) {
        const BoxStyle style{.beside = opened_at, .closes_on_repeated_click = c.asks};
        EXPECT_EQ(repeats_opening_click(style, c.event), c.closes)
            << c.asks << ' ' << c.event.line << ' ' << c.event.column << ' ' << c.event.clicks;
    }
    // Without `beside` there is no opening point to compare with.
    EXPECT_FALSE(repeats_opening_click({.closes_on_repeated_click = true}, click(12, 40, 2)));
}

TEST(NumberedMenu, LeavesAMenuWithoutTheEntryUnmarked) {
    constexpr std::string_view kMenu = "0 ( ) zero\n1 ( ) one";
    EXPECT_EQ(mark_menu_entry(kMenu, 1), "0 ( ) zero\n1 (*) one");
    EXPECT_EQ(mark_menu_entry(kMenu, 7), kMenu);
    EXPECT_EQ(menu_entry_name(kMenu, 0), "zero");
    EXPECT_EQ(menu_entry_name(kMenu, 7), "");
}

TEST(Drawing, CountsColumnsNotBytes) {
    // Character handling in the C library depends on this locale, so the test stops here if it
    // cannot be set.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    // The stray byte and the escape character take one column each, like the three letters.
    EXPECT_EQ(utf8_column_count("aé\xe9\033b"), 5);
    // Each star is two columns wide. Half of the second cannot be shown, so a blank fills the
    // third column.
    EXPECT_EQ(fit_to_columns("星星", 3), "星 ");
}

TEST(ViewedText, SplitsLongLinesAndTakesColorEscapesOut) {
    const std::string text = "one\r\n\n" + std::string(1200, 'x') + "\nlast";
    // The 1200 characters are split into three lines, which with "one", the empty line and "last"
    // makes six.
    EXPECT_EQ(index_viewer_lines(text).size(), 6u);

    // "$12zz" lacks six hex digits and stays as text. Patch columns and tab stops count the text
    // without its escapes: "cd" starts at 7 and ends at 9, and the tab runs on to 16.
    const ViewedLine line = prepare_viewed_line("ab$12zz$00FF00cd\t$ff0000e");
    EXPECT_EQ(line.text, "ab$12zzcd       e");
    ASSERT_EQ(line.patches.size(), 2u);
    EXPECT_EQ(std::pair(line.patches[0].column, line.patches[0].rgb), std::pair(7, 0x00ff00));
    EXPECT_EQ(line.patches[1].column, 16);
    EXPECT_EQ(without_color_escapes("a$123456b\nc\n"), "ab\nc\n");
}

TEST(Calendar, EveryDayIsInTheCellWhereTheViewerLooks) {
    const std::vector<std::string> lines = load_text_lines("calendar.txt").value();
    // Row 0 of a cell holds the day number and row 1 the phase. `at` throws if the computed line
    // lies beyond the file.
    const auto cell_text = [&lines](int day_number, int row) {
        const CalendarCell cell = find_calendar_cell(lines[0], day_number).value();
        return lines.at(cell.first_line + row).substr(cell.first_column, cell.column_count);
    };
    const int first = calendar_date_to_day(1, 1, 2025, kGregorianCalendar);
    // 3000 days are more than eight years, which takes in leap years and months that spread over
    // six weeks.
    for (int day = first; day < first + 3000; ++day)
        ASSERT_EQ(text_to_int(cell_text(day, 0)), day_to_calendar_date(day, kGregorianCalendar).day) << day;

    // The solar eclipse of Wednesday, 2026 August 12.
    const int eclipse = calendar_date_to_day(12, 8, 2026, kGregorianCalendar);
    EXPECT_THAT(cell_text(eclipse, 1), testing::HasSubstr("New Moon"));
    // Weeks start on Sunday, so Wednesday is column 3, and the extra 1 steps over the cell's left
    // bar.
    EXPECT_EQ(find_calendar_cell(lines[0], eclipse)->first_column, 3 * 11 + 1);
    EXPECT_FALSE(find_calendar_cell("no numbers", eclipse));
}

}  // namespace
}  // namespace zelvanor
