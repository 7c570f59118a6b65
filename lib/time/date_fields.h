#pragma once
/// The part of the date parser that reads a calendar date and decides which field is which.

#include <optional>
#include <string_view>

#include "lib/time/time_parse.h"

namespace zelvanor {

struct DateReading {
    long double year = 0;
    long double month = 0;
    long double day = 0;  ///< may have a fraction, and may run past the end of the month
    /// Days from J2000.0, when the text was a Julian Day or a decimal year and not a date.
    std::optional<long double> instant = std::nullopt;
    TimeTextStatus status = TimeTextStatus::kOk;
};

/// Reads the date in `text` (trimmed, lower case, without a time of day). What it leaves out comes
/// from `defaults`.
DateReading read_date_fields(std::string_view text, const CalendarDate& defaults, int flags);

/// Reads the "YYYY-MM-DD" that `text` starts with. The fields keep that order whatever their values.
DateReading read_iso_date(std::string_view text);

/// Days from J2000.0 of a decimal year, 2000.0 being the start of 2000 January 1.
long double decimal_year_to_days(long double year);

}  // namespace zelvanor
