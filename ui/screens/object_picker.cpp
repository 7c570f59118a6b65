/*
 * Lets the user choose an object from a list laid out in columns. Each round draws the page and
 * waits for a key, into which mouse events are translated; the key is offered to the name search
 * first, and acts as a command only if the search declines it. The round repeats until a command
 * yields the index of an object or one of the picker's special results. The highlight and the view
 * settings outlast a visit, while the page, search text and sort mode start afresh. Sorting
 * rearranges the caller's own list, so the returned index goes by the order in which the picker
 * leaves it.
 */
#include "ui/screens/object_picker.h"

#include <algorithm>

#include "engine/initial/orbit_guesses.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/time/date_flags.h"
#include "lib/time/date_range.h"
#include "lib/time/time_format.h"
#include "obs/formats/line_columns.h"
#include "ui/screens/splash.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/hot_spots.h"
#include "ui/terminal/input.h"
#include "ui/widgets/line_editor.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

constexpr int kTextPickerInstructions = 2033;
constexpr int kFooterLines = 3;
// This is the distance of the leftmost button from the right edge; the two footer texts beside the
// buttons are cut to stay clear of it.
constexpr int kButtonAreaWidth = 25;
constexpr int kNarrowColumn = 16, kWideColumn = 40, kWidestColumn = 180;
constexpr size_t kLongestSearch = 19;
constexpr int kSortModeCount = 3;

/// Kept from one visit to the next.
struct PickerMemory {
    // An index into the list. The commands may set it beyond either end, and it may come from an
    // earlier, longer list; `draw_picker` brings it back into range before it is used.
    int highlighted = 0;
    bool wide = false;
    bool show_packed = false;
};
PickerMemory memory;

// The cells are filled down each column before the next one starts. `first` is the index of the
// object at the top left and a multiple of `rows`.
struct Page {
    int rows = 1;
    int columns = 1;
    int column_width = 1;
    int first = 0;

    int cells() const { return rows * columns; }
};

struct Picker {
    std::span<ObjectId> objects;
    Page page = {};
    HotSpotList buttons = {};
    EditedLine search{kLongestSearch};
    int sort_mode = kSortObjectsByDesignation;

    int count() const { return static_cast<int>(objects.size()); }
};

/// The page scrolls by whole columns, and only to keep the highlight on it: it must stay put under a double
/// click.
Page lay_out_page(int count, int previous_first) {
    Page page;
    page.rows = std::max(1, screen_lines() - kFooterLines);
    page.columns = std::max(1, screen_columns() / (memory.wide ? kWideColumn : kNarrowColumn));
    // The count must be at least 1. The division rounds up: 50 objects on 22 rows need 49 / 22 + 1
    // = 3 columns.
    const int all_columns = (count - 1) / page.rows + 1, highlighted_column = memory.highlighted / page.rows;
    page.columns = std::min(page.columns, all_columns);
    // The old start is turned into a column with the new number of rows, as the screen may have
    // been resized. The limit keeps the page from running past the last column of objects.
    const int first_column = std::min(previous_first / page.rows, all_columns - page.columns);
    // The page moves just far enough to show the highlight. With four columns on the page starting
    // at column 0 and the highlight in column 6, the start is clamped between 3 and 6 and becomes
    // 3.
    page.first =
        std::clamp(first_column, highlighted_column - page.columns + 1, highlighted_column) * page.rows;
    // The columns share the full width, so a short list gets wider cells: two columns on a screen
    // of 80 are 40 wide even in the narrow view.
    page.column_width = std::clamp(screen_columns() / page.columns, 1, kWidestColumn);
    return page;
}

std::string shown_name(const ObjectId& object) {
    return memory.show_packed ? format_text("'%s'", object.packed_desig.c_str()) : object.display_name;
}

void draw_cells(const Picker& picker) {
    const Page& page = picker.page;
    for (int cell = 0; cell < page.cells() && page.first + cell < picker.count(); ++cell) {
        const ObjectId& object = picker.objects[page.first + cell];
        std::string text = shown_name(object);
        // Cells that are wide for lack of objects get the summary as well. On 80 columns a single
        // column has room for it, while two come to exactly 40 and do without.
        if (memory.wide || page.column_width > kWideColumn)
            text += " " + format_object_summary(object);
        const int color = page.first + cell == memory.highlighted ? kColorHighlight
                          : object.deleted_or_stored != 0         ? kColorInfo
                                                                  : kColorNormal;
        // One column is left blank between neighbours.
        draw_label(fit_to_columns(text, page.column_width - 1), cell % page.rows,
                   cell / page.rows * page.column_width, color);
    }
}

void draw_footer(const Picker& picker) {
    const ObjectId& object = picker.objects[memory.highlighted];
    const int last_line = screen_lines() - 1;
    const auto draw_cut = [](const std::string& text, int line) {
        draw_colored_text(fit_to_columns(text, screen_columns() - kButtonAreaWidth), line, 0, kToEndOfLine,
                          kColorSelected);
    };
    draw_colored_text(get_text(kTextPickerInstructions), last_line - 2, 0, kToEndOfLine, kColorSelected);
    draw_cut(format_text("Object %d of %d: %s", memory.highlighted + 1, picker.count(),
                         shown_name(object).c_str()),
             last_line - 1);
    draw_cut(format_object_summary(object), last_line);
}

void draw_buttons(Picker& picker) {
    const int last_line = screen_lines() - 1;
    const bool more_before = picker.page.first > 0;
    const bool more_after = picker.page.first + picker.page.cells() < picker.count();
    const struct {
        std::string_view text;
        int line;
        int from_right;
        int key;
        bool shown;
    } buttons[] = {
        {"Start", last_line, 25, kKeyHome, more_before},
        {"End", last_line, 19, kKeyEnd, more_after},
        {"Prev", last_line, 15, kKeyPageUp, more_before},
        {"Next", last_line, 10, kKeyPageDown, more_after},
        {"Quit", last_line, 5, kKeyEscape, true},
        {"About", last_line - 1, 19, '.', true},
        {"Open...", last_line - 1, 13, alt_key('F'), true},
        {"HELP", last_line - 1, 5, '?', true},
        {"[?]", 0, 4, '?', true},
    };
    picker.buttons.clear();
    for (const auto& button : buttons) {
        const int column = screen_columns() - button.from_right;
        // A button that is not shown keeps its spot, so a click there still sends its key. The
        // extra column joins each spot to the next: "Start" is five letters long and reaches from
        // 25 to 20 from the right, where "End" follows at 19.
        add_hotspot(picker.buttons, button.key, button.line, column,
                    static_cast<int>(button.text.size()) + 1);
        if (button.shown)
            draw_label(button.text, button.line, column,
                       button.line == 0 ? kColorNormal | kColorReverse : kColorHighlight);
    }
}

void draw_picker(Picker& picker) {
    // This has to come first: the layout scrolls to the highlight, and the footer looks up the
    // object there.
    memory.highlighted = std::clamp(memory.highlighted, 0, picker.count() - 1);
    picker.page = lay_out_page(picker.count(), picker.page.first);
    clear_screen();
    draw_cells(picker);
    draw_footer(picker);
    draw_buttons(picker);
    draw_label(edited_text(picker.search), screen_lines() - 2, screen_columns() - kButtonAreaWidth,
               kColorProgress);
}

int key_of_mouse_event(const Picker& picker, const MouseEvent& event) {
    if (is_wheel(event))
        return event.action == MouseAction::kWheelUp ? kKeyUp : kKeyDown;
    if (const std::optional<HotSpot> button = find_hotspot(picker.buttons, event.line, event.column))
        return button->key;
    const Page& page = picker.page;
    // The division can leave a few columns over at the right edge, which are counted to the last
    // column of cells. With three columns on a screen of 80 each is 26 wide, so a click at 78
    // would give column 3 and is taken as 2.
    const int index =
        page.first + event.line + std::min(event.column / page.column_width, page.columns - 1) * page.rows;
    // Lines from `rows` on belong to the footer, and an index past the end is an empty cell of the
    // last column.
    if (event.line >= page.rows || index >= picker.count())
        return kKeyNone;
    memory.highlighted = index;
    return is_double_click(event) ? kKeyEnter : kKeyNone;
}

int read_picker_key(const Picker& picker) {
    for (;;) {
        const int key = read_key();
        if (key != kKeyMouse)
            return key;
        if (const MouseEvent event = get_mouse_event(); !is_preliminary(event))
            return key_of_mouse_event(picker, event);
    }
}

/// Highlights the first object whose name starts with the text, or else the one with that number in the list.
bool highlight_match(const Picker& picker, const std::string& text) {
    const auto named =
        std::find_if(picker.objects.begin(), picker.objects.end(),
                     [&text](const ObjectId& object) { return object.display_name.starts_with(text); });
    const int number = is_all_digits(text) ? text_to_int(text) : 0;
    // A name goes before a number: "433" finds an object whose name starts so, and only without
    // one the 433rd of the list. An empty text fits every name and so leads to the first object.
    // When nothing fits, the highlight stays.
    if (named != picker.objects.end())
        memory.highlighted = static_cast<int>(named - picker.objects.begin());
    else if (number >= 1 && number <= picker.count())
        memory.highlighted = number - 1;
    else
        return false;
    return true;
}

/// False when the key is to act as a command: it is no part of a name, or it leads to no object.
bool search_with_key(Picker& picker, int key) {
    // Both keys take away from the search text and are used up here, even if what remains finds
    // nothing.
    if (key == kKeyBackspace || key == kKeyDelete) {
        apply_edit_key(picker.search, kKeyBackspace);
        highlight_match(picker, edited_text(picker.search));
        return true;
    }
    // These two characters are kept for help and the about screen, so they cannot be searched for.
    // Like the keys that print nothing, they end the search.
    if (!is_printable_key(key) || key == '?' || key == '.') {
        set_edited_text(picker.search, "");
        return false;
    }
    // This lets letters serve both purposes. A "q" highlights an object whose name starts with it,
    // but when there is none the key goes on to `act_on_command_key` and quits.
    return apply_edit_key(picker.search, key) == EditOutcome::kHandled &&
           highlight_match(picker, edited_text(picker.search));
}

int index_after_movement_key(const Picker& picker, int key) {
    // The targets are not limited here, as the next `draw_picker` does that. Going left or right
    // by the number of rows keeps the line and changes the column.
    const int here = memory.highlighted, last = picker.count() - 1;
    const struct {
        int key;
        int letter;
        int index;
    } moves[] = {
        {kKeyDown, kKeyDown, here + 1},
        {kKeyUp, kKeyUp, here - 1},
        {kKeyLeft, kKeyLeft, here - picker.page.rows},
        {kKeyRight, kKeyRight, here + picker.page.rows},
        {kKeyHome, 's', 0},
        {kKeyEnd, 'e', last},
        {kKeyPageDown, 'n', here + picker.page.cells()},
        {kKeyPageUp, 'p', here - picker.page.cells()},
    };
    for (const auto& move : moves)
        if (key == move.key || key == move.letter)
            return move.index;
    const int digit = alt_digit_of_key(key);
    // The ten digits are spread evenly over the list, leaving out both ends. With the last index
    // at 110, digit 0 leads to 10 and digit 9 to 100. A key that moves nothing gives back the
    // present index.
    return digit >= 0 ? last * (digit + 1) / 11 : here;
}

/// Returns the picker's result when the key ends it.
std::optional<int> act_on_command_key(Picker& picker, int key) {
    // This key also chooses the object, so it goes on to the next test after setting the mode.
    if (key == '!')
        single_obs_guess_mode = true;
    if (is_enter_key(key) || key == ' ' || key == '!')
        return memory.highlighted;
    if (key == kKeyEscape || key == kKeyExit || key == 'q' || key == 'Q')
        return kPickerQuit;
    if (key == 'o' || key == 'O' || key == alt_key('F'))
        return kPickerOtherFile;

    if (key == kKeyTab) {
        memory.wide = !memory.wide;
    } else if (key == ',') {
        memory.show_packed = !memory.show_packed;
    } else if (key == ';') {
        // The modes follow in a circle, from 2 back to 0. The highlight keeps its place in the
        // list, so after sorting it may be on another object.
        picker.sort_mode = (picker.sort_mode + 1) % kSortModeCount;
        sort_object_records(picker.objects, picker.sort_mode);
    } else if (key == '?') {
        show_text_file("obj_help.txt");
    } else if (key == '.') {
        show_about_screen();
    } else {
        memory.highlighted = index_after_movement_key(picker, key);
    }
    return std::nullopt;
}

}  // namespace

int select_object_in_file(std::span<ObjectId> objects) {
    // All that follows counts on at least one object: the range of the highlight would otherwise
    // end at -1, and the footer would have nothing to look up.
    if (objects.empty())
        return kPickerEmptyList;
    // Keys typed before the picker appeared are not for it; the hidden cursor then tells that it listens.
    discard_typeahead();
    const ScopedCursorShape cursor(CursorShape::kHidden);
    Picker picker{objects};
    std::optional<int> result;
    while (!result) {
        draw_picker(picker);
        if (const int key = read_picker_key(picker); !search_with_key(picker, key))
            result = act_on_command_key(picker, key);
    }
    if (debug_level > 3)
        debug_log("rval = %d; leaving select_object_in_file\n", *result);
    return *result;
}

std::string format_object_summary(const ObjectId& object) {
    std::string text =
        format_text("%d obs; ", object.n_obs) + format_date_range(object.first_jd, object.last_jd);
    // The date of the update is left out when it equals that of the last observation, which the
    // range already gives.
    if (object.updated_jd != object.last_jd)
        append_format(
            text, " Updated %s",
            format_time_text(object.updated_jd, kFileDateFlags | kDateNoYear | kDateFormMinutes).c_str());
    // The codes are stored end to end without separators. The precision in the format cuts each
    // one off, as the pointer handed over runs on to the end of the whole string.
    for (size_t at = 0; at < object.station_codes.size(); at += kStationCodeLength)
        append_format(text, " %.3s", object.station_codes.c_str() + at);
    return text;
}

}  // namespace zelvanor
