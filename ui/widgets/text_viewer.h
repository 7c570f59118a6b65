#pragma once
/// The full-screen viewer for reports, help pages and the calendar. It scrolls, searches, saves a copy and
/// copies to the clipboard, and puts the screen back when the user leaves it.

#include <string_view>

#include "ui/desktop/clipboard.h"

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

/// True when a copy to the clipboard has succeeded; else the user is told.
bool confirm_copy(CopyStatus status);

}  // namespace zelvanor
