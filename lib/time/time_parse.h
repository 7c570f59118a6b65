#pragma once
/// The one parser for dates and times given by people and files. It knows nothing of time scales.
///
///   dates      2025 7 28, 28 jul 2025, 7/28/2025, 28.7.2025, 2025-07-28T12:34:56, 20250728,
///              2025 209 (day of the year), 2025.57, jul, mon, 1 jan 44 bc
///   times      12:30, 12:30:15.5, 1:30 pm, :30:15 (after a date or alone)
///   counts     2460884.5, jd 2460884.5, mjd 60884, y 2025.5, gps 23771, unix 1753660800, now
///   suffixes   nm, 1q, fm, 3q (the nearest such lunar phase), then offsets such as +3h -30m in
///              s, m, h, d, w, l (lunations), y, c
///
/// Whatever the text leaves out is taken from a default time.

#include <string_view>

#include "lib/time/date_flags.h"

namespace zelvanor {

enum class TimeTextStatus {
    kOk = 0,
    kAbsolute = 1,  ///< a Julian Day, an MJD or a lunar phase
    kMisplacedSeparator = -1,
    kUnknownWord = -2,
    kBadLength = -3,  ///< empty, or 80 characters and more
    kBadFirstField = -4,
    kBadSecondField = -5,
    kBadThirdField = -6,
    kNoSuchDate = -7,  ///< the month does not exist, or the calendar does not reach the year
};

struct ParsedTime {
    /// After a bad field, the best reading of the others; after any other failure, the default.
    double jd = 0;
    TimeTextStatus status = TimeTextStatus::kOk;

    bool ok() const { return status >= TimeTextStatus::kOk; }
};

struct ParsedTimeJ2000 {
    long double days = 0;  ///< from J2000.0
    TimeTextStatus status = TimeTextStatus::kOk;

    bool ok() const { return status >= TimeTextStatus::kOk; }
};

/// `flags` (date_flags.h) gives the calendar and the field order of ambiguous dates; usually
/// kTypedDateFlags or kFileDateFlags. "+0" is the default time itself.
ParsedTime parse_time_text(double default_jd, std::string_view text, int flags);

/// The same in days from J2000.0, which keeps more digits.
ParsedTimeJ2000 parse_time_text_j2000(long double default_days, std::string_view text, int flags);

}  // namespace zelvanor
