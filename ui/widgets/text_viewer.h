#pragma once
/// The full-screen viewer for reports, help pages and the calendar. It scrolls, searches, saves a copy and
/// copies to the clipboard, and puts the screen back when the user leaves it.

#include <string_view>

namespace zelvanor {

enum class ViewerMode {
    kPlain = 0,
    kFixedHeader = 1,  ///< the first three lines stay at the top
    kCalendar = 2,     ///< opens at today's cell and marks it
};

/// Looks for the file in the configuration directory, then under the name itself, and tells the user when
/// it finds neither. "$RRGGBB" in a line is not shown but colours the two cells that follow it.
void show_text_file(std::string_view name, ViewerMode mode = ViewerMode::kPlain);

/// Shows the user's own "calend.txt", or else "calendar.txt".
void show_calendar();

/// Puts a file on the clipboard. False, after telling the user, when that fails.
bool copy_file_or_complain(std::string_view path);

}  // namespace zelvanor
