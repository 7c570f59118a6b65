#pragma once
/// Dates and times as text. The formatter knows nothing of time scales.

#include <string>

#include "lib/time/date_flags.h"

namespace zelvanor {

/// The text of a Julian Day in the layout of the flag word (date_flags.h). A time that the
/// calendar does not reach is written as a Julian Day.
std::string format_time_text(long double jd, int flags);

/// The same for a time in days from J2000.0, which keeps more digits.
std::string format_time_text_j2000(long double days, int flags);

struct DateTime {
    int year = 0;
    int month = 0;
    int day = -1;  ///< -1 when the calendar does not reach the time
    int hour = 0;
    int minute = 0;
    long double second = 0;
};

/// Splits a time in days from J2000.0 into fields, in the calendar of the flag word.
DateTime day_to_date_time_ld(long double days, int flags);

/// The same for a Julian Day.
DateTime day_to_date_time(double jd, int flags);

}  // namespace zelvanor
