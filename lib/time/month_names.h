#pragma once
/// The month and weekday names with which dates are written and read: "Jan" to "Dec" and "Sun" to
/// "Sat" until a language installs its own. A returned view lasts until that name is replaced.

#include <string_view>

namespace zelvanor {

/// The name of month 1 to 13; empty for any other number, and for month 13 until it gets one.
std::string_view month_name(int month);
void set_month_name(int month, std::string_view name);

/// The name of weekday 0 (Sunday) to 6; empty for any other number.
std::string_view weekday_name(int day);
void set_weekday_name(int day, std::string_view name);

/// The first month (1 to 13) whose name begins with the first three characters of `text` (all of
/// them, when it has fewer), ignoring case; 0 when there is none. The installed names are tried
/// first, then the English ones.
int month_from_name(std::string_view text);

/// Likewise for weekdays: 0 (Sunday) to 6, or -1.
int weekday_from_name(std::string_view text);

/// Forgets the installed names: the English ones serve again.
void release_month_names();

}  // namespace zelvanor
