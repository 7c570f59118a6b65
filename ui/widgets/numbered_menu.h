#pragma once
/// Menus whose lines read "0 ( ) First choice", "1 ( ) Second choice" and so on.

#include <optional>
#include <string>
#include <string_view>

#include "ui/widgets/box_layout.h"

namespace zelvanor {

/// The menu with a mark between the parentheses of an entry; unchanged when it has no such entry.
std::string mark_menu_entry(std::string_view menu, int entry, char mark = '*');

/// What follows the parentheses on an entry's line; empty when the menu has no such entry.
std::string menu_entry_name(std::string_view menu, int entry);

/// Shows the menu with the current entry marked. Returns the entry, from 0 to `entry_count` - 1, whose digit
/// the user types or whose line they click; nothing for any other answer.
std::optional<int> choose_menu_entry(std::string_view menu, int current, int entry_count,
                                     const BoxStyle& style);

}  // namespace zelvanor
