/*
 * Treats a menu as plain text and finds an entry by its number and opening parenthesis, so marking
 * and naming need no separate table.
 */
#include "ui/widgets/numbered_menu.h"

#include "lib/support/text.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {

std::string mark_menu_entry(std::string_view menu, int entry, char mark) {
    const std::string label = format_text("%d ( )", entry);
    std::string marked(menu);
    // For entry 3 the label is "3 ( )", five characters long, so the mark replaces the blank at
    // offset 3.
    if (const size_t at = marked.find(label); at != std::string::npos)
        marked[at + label.size() - 2] = mark;
    return marked;
}

std::string menu_entry_name(std::string_view menu, int entry) {
    constexpr size_t kNameColumn = 6;
    const std::string start = format_text("%d (", entry);
    for (const std::string_view line : split(menu, '\n'))
        if (line.starts_with(start))
            return std::string(slice(line, kNameColumn));
    return "";
}

std::optional<int> choose_menu_entry(std::string_view menu, int current, int entry_count,
                                     const BoxStyle& style) {
    const int key = run_prompt_box(mark_menu_entry(menu, current), style);
    // Both ways count from 0, so one upper bound rejects digits and clicked lines beyond the
    // entries.
    const std::optional<int> entry = is_digit(ascii_of_key(key)) ? key - '0' : clicked_line(key);
    return entry && *entry < entry_count ? entry : std::nullopt;
}

}  // namespace zelvanor
