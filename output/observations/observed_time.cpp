/*
 * Turns the stored TT time of an observation back into UTC text. The last digit of
 * `time_precision` gives the decimals and the rest picks the form. The truncating forms are
 * written out in full and then cut. As a value stored a hair low would then show the digit before,
 * they first add `kTruncationMargin`, while the calendar form rounds instead.
 */
#include "output/observations/observed_time.h"

#include <algorithm>
#include <cmath>

#include "lib/orbits/base62.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/fractional_date.h"
#include "lib/time/time_scales.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/time_field.h"

namespace zelvanor {
namespace {

// A double near 2460885 has steps of about 0.04 ms, so this margin of 0.1 ms spans more than two
// of them.
constexpr double kTruncationMargin = 1e-4 / kSecondsPerDay;
// Year, month and a day with six decimals, as in "2025 07 29.123456", fill the 17 characters.
constexpr int kMostDayDecimals = 6;
constexpr int kMostCountDecimals = 9;
constexpr int kLastFourDigitYear = 9999;
// The packed day "K250729." and the modified day "M060885." also have their point in eighth place,
// so one width serves all three.
constexpr size_t kDayCountWidth = 8;       // "2460885."
constexpr size_t kClockMinutesWidth = 12;  // "K250729:1234"
constexpr size_t kClockSecondsWidth = 14;

std::string packed_year_and_month(const FractionalDate& date) {
    const char century = date.year >= 0 ? base62_char(date.year / 100) : '\0';
    return format_text("%c%02d%02d", century != '\0' ? century : '!', std::abs(date.year % 100), date.month);
}

/// Rounds before splitting the date, so that a carry reaches the month and the year.
std::string calendar_text(double jd, int decimals) {
    // Julian Days begin at noon, so the half day moves the rounding to midnight. It matters with
    // no decimals, where the result would otherwise land on noon.
    const double units_per_day = std::pow(10., decimals);
    const double rounded = std::round((jd + 0.5) * units_per_day) / units_per_day - 0.5;
    const FractionalDate date = jd_to_date_with_fraction(rounded);
    const std::string year =
        date.year >= 0 && date.year <= kLastFourDigitYear ? format_text("%04d", date.year) : "!!!!";
    return year +
           format_text(" %02d %0*.*f", date.month, decimals == 0 ? 2 : 3 + decimals, decimals, date.day);
}

/// "CYYMMDD:HHMMSSsss"
std::string clock_text(double jd) {
    const FractionalDate date = jd_to_date_with_fraction(jd);
    const int day = static_cast<int>(date.day);
    // Day 29.52426 is 45296 s past midnight and reads "29:123456" with the milliseconds after it.
    // Cutting instead of rounding keeps 24:00:00 from turning up.
    const int milliseconds = static_cast<int>((date.day - day) * kSecondsPerDay * 1000);
    const int seconds = milliseconds / 1000;
    return packed_year_and_month(date) + format_text("%02d:%02d%02d%02d%03d", day, seconds / 3600,
                                                     seconds / 60 % 60, seconds % 60, milliseconds % 1000);
}

/// One of the three forms with nine decimals of a day.
std::string day_count_text(double jd, int form) {
    if (form == kPackedDayForm) {
        const FractionalDate date = jd_to_date_with_fraction(jd);
        return packed_year_and_month(date) + format_text("%012.9f", date.day);
    }
    return form == kModifiedDayForm ? format_text("M%016.9f", jd - kMjdOffset) : format_text("%017.9f", jd);
}

std::string unpadded_time_text(const ObservationRecord& obs) {
    const int decimals = floor_mod(obs.time_precision, 10);
    const int form = obs.time_precision - decimals;
    const auto jd = static_cast<double>(tt_to_utc_jd(obs.jd));
    if (form == kCalendarDayForm)
        return calendar_text(jd, std::min(decimals, kMostDayDecimals));
    if (form == kClockMinutesForm)
        return clock_text(jd + kTruncationMargin).substr(0, kClockMinutesWidth);
    if (form == kClockSecondsForm)
        return clock_text(jd + kTruncationMargin).substr(0, kClockSecondsWidth + decimals);
    // With nine decimals nothing is cut, and the margin of about 1.2e-9 day would raise the last
    // digit.
    const double margin = decimals < kMostCountDecimals ? kTruncationMargin : 0;
    return day_count_text(jd + margin, form).substr(0, kDayCountWidth + decimals);
}

}  // namespace

double truncation_safe_utc(const ObservationRecord& obs) {
    return static_cast<double>(tt_to_utc_jd(obs.jd) + kTruncationMargin);
}

std::string format_time_field(const ObservationRecord& obs) {
    return fixed_width(unpadded_time_text(obs), kTimeColumns.width());
}

std::string format_packed_date(const ObservationRecord& obs) {
    const FractionalDate date = jd_to_date_with_fraction(truncation_safe_utc(obs));
    return packed_year_and_month(date) + format_text("%02d", static_cast<int>(date.day));
}

}  // namespace zelvanor
