/*
 * Draws a modal box, waits in it for a key or a click, and puts the screen back. Menus and
 * questions share one loop, `run_box`, which draws the box and reads from it until something
 * closes it; help and a change of screen size only lead to a new drawing. Clicks are translated to
 * keys through the hot spots and the layout of the box just drawn, so callers deal with keys
 * alone.
 */
#include "ui/widgets/prompt_box.h"

#include <cstdio>

#include "lib/support/escaping.h"
#include "lib/support/text.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"
#include "ui/terminal/terminal.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

// It lies just below `function_key(1)`, so `clicked_line` never takes the help button for a line
// of the menu.
constexpr int kHelpButtonKey = function_key(0);

struct DrawnBox {
    BoxLayout layout;
    HotSpotList buttons;
};

void print_and_wait(std::string_view text) {
    // The flush makes the text visible before the wait, even when it doesn't end in a newline.
    std::fputs(printable_text(text).c_str(), stdout);
    std::fflush(stdout);
    if (!termination_requested())
        std::getchar();
}

void draw_button(DrawnBox& box, std::string_view label, int key, ScreenPoint place, int color) {
    draw_label(label, place.line, place.column, color | kColorReverse);
    add_hotspot(box.buttons, key, place.line, place.column, utf8_column_count(label));
}

void draw_box_row(const BoxLayout& layout, int row, const std::string& text, int color) {
    draw_label(" " + fit_to_columns(text, layout.text_width) + " ", layout.top + row, layout.left, color);
}

void draw_edit_rows(DrawnBox& box, int color) {
    constexpr std::string_view kCancel = "[Cancel]";
    const BoxLayout& layout = box.layout;
    // The first of these rows, right below the text, is where `read_edit_key` puts its field; the
    // buttons go on the last one.
    for (int row = 0; row < kEditRows; ++row)
        draw_box_row(layout, layout.line_count() + row, "", color);
    const int line = layout.top + layout.line_count() + kEditRows - 1;
    const int right_edge = layout.left + 1 + layout.text_width;
    draw_button(box, "[OK]", kKeyEnter, {line, layout.left + 1}, color);
    draw_button(box, kCancel, kKeyEscape, {line, right_edge - static_cast<int>(kCancel.size())}, color);
}

DrawnBox draw_box(std::string_view text, const BoxStyle& style, bool has_edit_field) {
    DrawnBox box{lay_out_box(text, style, has_edit_field, {screen_lines(), screen_columns()}), {}};
    const BoxLayout& layout = box.layout;
    for (int row = 0; row < layout.line_count(); ++row)
        draw_box_row(layout, row, layout.lines[row],
                     style.color | (row == layout.line_count() - 1 ? kColorUnderline : 0));
    // The button shares the top row with the first line of text, so it must be drawn after the
    // rows. It takes three columns and leaves the last column of the box blank.
    if (!style.prompt_help_file.empty())
        draw_button(box, "[?]", kHelpButtonKey, {layout.top, layout.left + layout.width() - 4}, style.color);
    if (has_edit_field)
        draw_edit_rows(box, style.color);
    return box;
}

int key_of_button(const DrawnBox& box, const MouseEvent& event) {
    const std::optional<HotSpot> button = find_hotspot(box.buttons, event.line, event.column);
    return button && is_left_click(event) ? button->key : kKeyNone;
}

int key_of_menu_event(const DrawnBox& box, const std::optional<BoxTarget>& target, const MouseEvent& event) {
    if (is_wheel(event))
        return event.action == MouseAction::kWheelUp ? kKeyUp : kKeyDown;
    // Buttons come before lines because the help button lies on the first line; otherwise a click
    // on it could choose that line.
    if (const int key = key_of_button(box, event); key != kKeyNone)
        return key;
    return target && !is_preliminary(event) ? target->key : kKeyNone;
}

/// Waits for a key or for a mouse event that stands for one, lighting up what the pointer is over.
int read_menu_key(const DrawnBox& box, const BoxStyle& style) {
    // Toggling the same cells twice restores them, so the old target must be toggled off before
    // the new one is toggled on. The last highlight may stay, as `run_box` puts the screen back.
    const auto toggle_highlight = [](const std::optional<BoxTarget>& target) {
        if (target)
            toggle_reverse_video(target->start.line, target->start.column, target->length);
    };
    std::optional<BoxTarget> target;
    int key = kKeyNone;
    while (key == kKeyNone) {
        key = read_key();
        if (key != kKeyMouse)
            break;
        const MouseEvent event = get_mouse_event();
        if (repeats_opening_click(style, event))
            return kKeyRepeatedClick;
        toggle_highlight(target);
        target = box_target_at(box.layout, style, {event.line, event.column});
        toggle_highlight(target);
        key = key_of_menu_event(box, target, event);
    }
    return key;
}

/// Edits until Enter, Esc, a call for help or a change of size.
int read_edit_key(const DrawnBox& box, EditedLine& answer) {
    const BoxLayout& layout = box.layout;
    const EditField field{{layout.top + layout.line_count(), layout.left + 1}, layout.text_width};
    for (;;) {
        int key = getn_str_ex(answer, field);
        if (key == 0)
            return kKeyEnter;
        // A click on a button becomes its key. One that hits no button becomes `kKeyNone`, which
        // passes the tests below, and editing goes on with the same answer.
        if (key == kKeyMouse)
            key = key_of_button(box, get_mouse_event());
        // F1 stands for help here because '?' is an ordinary character of the answer; in a menu
        // `run_box` accepts '?' itself.
        if (key == function_key(1) || key == kHelpButtonKey)
            return kHelpButtonKey;
        if (key == kKeyEnter || key == kKeyEscape || key == kKeyExit || key == kKeyResize)
            return key;
    }
}

/// Runs an edit box when there is an answer to edit, else a menu box.
int run_box(std::string_view text, const BoxStyle& style, EditedLine* answer) {
    // Returning `kKeyNone` makes `ask_text` report a cancelled question, since it accepts only
    // `kKeyEnter`.
    if (!curses_active) {
        print_and_wait(text);
        return kKeyNone;
    }
    const SavedScreen screen;
    const ScopedCursorShape cursor(answer != nullptr ? CursorShape::kNormal : CursorShape::kHidden);
    const bool has_help = !style.prompt_help_file.empty();
    // After help or a resize the screen is put back before the box is laid out anew for the
    // current size. The answer belongs to the caller, so what was typed survives the new drawing.
    for (;; screen.put_back()) {
        const DrawnBox box = draw_box(text, style, answer != nullptr);
        const int key = answer != nullptr ? read_edit_key(box, *answer) : read_menu_key(box, style);
        if (has_help && (key == kHelpButtonKey || key == '?')) {
            show_text_file(style.prompt_help_file);
        } else if (key != kKeyResize && key != kHelpButtonKey) {
            // Keys typed ahead are dropped so that they don't act on whatever the caller shows
            // next.
            discard_typeahead();
            screen.put_back();
            update_screen();
            return key;
        }
    }
}

}  // namespace

void install_prompt_box() {
    console_hooks.prompt_box = [](std::string_view text, int color) { return run_prompt_box(text, {color}); };
}

int run_prompt_box(std::string_view text, const BoxStyle& style) {
    return run_box(text, style, nullptr);
}

int prompt_box_at(std::string_view text, ScreenPoint place, BoxStyle style) {
    // The style was passed by value, so the caller's own copy keeps its place.
    style.beside = place;
    return run_prompt_box(text, style);
}

std::optional<std::string> ask_text(std::string_view question, const BoxStyle& style, size_t max_length) {
    EditedLine answer{max_length};
    if (run_box(question, style, &answer) != kKeyEnter)
        return std::nullopt;
    return edited_text(answer);
}

std::optional<double> ask_number(std::string_view question, const BoxStyle& style) {
    const std::optional<std::string> answer = ask_text(question, style);
    if (!answer || answer->empty())
        return std::nullopt;
    return text_to_double(*answer);
}

void show_tooltip(ScreenPoint pointer, const HotSpot& spot, std::string_view text) {
    constexpr double kWaitSeconds = 60;
    const SavedScreen screen;
    const ScopedCursorShape cursor(CursorShape::kHidden);
    toggle_reverse_video(spot.line, spot.first_column, spot.end_column - spot.first_column);
    draw_box(text, {.color = kColorMenu, .beside = pointer}, false);
    // The timeout only divides the wait into rounds of 60 seconds; the hint stays until input is
    // pending, and that input isn't read here.
    while (!wait_for_input(kWaitSeconds)) {
    }
}

}  // namespace zelvanor
