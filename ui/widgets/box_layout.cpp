/*
 * Works out the lines, size and position of a box from its text, and maps a place on the screen
 * back to the key of the line or grid item there. `box_target_at` needs the layout that was drawn
 * and the same style, because the length of a grid row follows from `text_width`.
 */
#include "ui/widgets/box_layout.h"

#include <algorithm>

#include "lib/support/text.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

constexpr int kNarrowestEditField = 14;
constexpr int kHelpButtonRoom = 4;

int widest_line(const std::vector<std::string>& lines, bool has_help) {
    int width = utf8_column_count(lines[0]) + (has_help ? kHelpButtonRoom : 0);
    for (const std::string& line : lines)
        width = std::max(width, utf8_column_count(line));
    return width;
}

}  // namespace

BoxLayout lay_out_box(std::string_view text, const BoxStyle& style, bool has_edit_field, ScreenSize screen) {
    BoxLayout box;
    for (const std::string_view line : split(text, '\n'))
        box.lines.emplace_back(line);
    const int height = box.line_count();  // the empty line after a final '\n' counts here, but is not drawn
    // A lone empty line stays, because `widest_line` reads `lines[0]`.
    if (height > 1 && box.lines.back().empty())
        box.lines.pop_back();

    box.text_width = std::max(widest_line(box.lines, !style.prompt_help_file.empty()),
                              has_edit_field ? kNarrowestEditField : 0);
    // `width()` adds two columns, so a screen of 80 columns allows 78 of text.
    box.text_width = std::min(box.text_width, std::max(screen.columns - 2, 1));

    if (style.beside) {
        const auto [line, column] = *style.beside;
        box.top = line + height < screen.lines ? line + 1 : line - height;
        box.left = column + box.width() < screen.columns ? column : column - box.width() - 1;
    } else {
        box.top = (screen.lines - height) / 2;
        box.left = (screen.columns - box.text_width) / 2 - 1;
    }
    const int rows = box.line_count() + (has_edit_field ? kEditRows : 0);
    box.top = std::max(0, std::min(box.top, screen.lines - rows));
    box.left = std::max(0, box.left);
    return box;
}

bool repeats_opening_click(const BoxStyle& style, const MouseEvent& event) {
    return style.closes_on_repeated_click && style.beside && is_double_click(event) &&
           is_at_click_place(event, *style.beside);
}

std::optional<BoxTarget> box_target_at(const BoxLayout& layout, const BoxStyle& style, ScreenPoint place) {
    const int x = place.column - layout.left;
    const int y = place.line - layout.top;
    if (x < 0 || x >= layout.width() || y < 0 || y >= layout.line_count())
        return std::nullopt;
    const ScreenPoint line_start{place.line, layout.left};
    if (style.prompt_grid_items == 0) {
        const int key = y < std::ssize(style.line_keys) ? style.line_keys[y] : function_key(1) + y;
        return BoxTarget{key, line_start, layout.width()};
    }
    if (y == layout.line_count() - 1)
        return BoxTarget{kKeyEscape, line_start, layout.width()};

    // With a `text_width` of 19, a row holds 19 / 4 + 1 = 5 items, so x = 9, y = 1 is item 2 + 5 =
    // 7, which gives F8. The `min` keeps the box's last column, x = 20, in item 4; otherwise it
    // would count as the first item of the next row.
    const int place_in_row = std::min(x, layout.text_width) / kGridItemColumns;
    const int item = place_in_row + (layout.text_width / kGridItemColumns + 1) * y;
    if (item >= style.prompt_grid_items)
        return std::nullopt;
    return BoxTarget{function_key(1) + item,
                     {place.line, layout.left + place_in_row * kGridItemColumns},
                     kGridItemColumns + 1};
}

}  // namespace zelvanor
