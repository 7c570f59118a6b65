// The time field, columns 16-32 of an observation line.
#pragma once

#include <string_view>

namespace zelvanor {

/// A time precision code is one of these plus the number of decimals written.
enum TimeFieldForm : int {
    kCalendarDayForm = 0,    ///< 2025 07 29.12345
    kJulianDayForm = 10,     ///< 2460885.62345
    kClockSecondsForm = 20,  ///< K250729:123456789
    kPackedDayForm = 30,     ///< K250729.12345
    kModifiedDayForm = 40,   ///< M060885.12345
    kClockMinutesForm = 50,  ///< K250729:1234
};

struct ObservationTime {
    double jd = 0;  ///< UTC; 0 when the line is no observation line
    int precision = 0;
};

/// A line of 80 to 82 characters that has ' ', '*' or '-' in column 13 and a valid station code.
bool has_observation_shape(std::string_view line);

/// Reads the time of a line of 80 to 82 characters that has ' ', '*' or '-' in column 13 and a
/// valid station code. Radar times are rounded to the whole second.
ObservationTime extract_observation_time(std::string_view line);

/// The UTC Julian Day of an observation line; 0 for any other line.
inline double extract_observation_jd(std::string_view line) {
    return extract_observation_time(line).jd;
}

/// As `extract_observation_jd`, but 0 too for a station that REJECTED_STATIONS lists or, while that
/// setting is empty, that a non-empty ACCEPTED_STATIONS lacks.
double line_jd_if_station_allowed(std::string_view line);

/// One unit of the last digit of a time with this precision code, in days.
double time_resolution(int precision);

}  // namespace zelvanor
