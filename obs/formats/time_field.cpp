/*
 * Finds the time of an 80-column observation line and how finely it was given. After a check of
 * the line's shape, column 23 decides the reader: a blank means a calendar date, a point a day
 * count or packed date with a fraction, a colon a clock time. The readers return whole days and
 * fraction apart, with a precision that time_resolution can later turn into a step in days. A line
 * that cannot be read gives a default time, and line_jd_if_station_allowed uses 0 for no date.
 */
#include "obs/formats/time_field.h"

#include <cmath>
#include <optional>

#include "lib/orbits/base62.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/calendars.h"
#include "obs/formats/digit_run.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

constexpr std::size_t kLongestObsLine = 82;
constexpr int kFewestFractionDigits = 2;
constexpr int kFirstImpossibleDay = 99;

/// A time in two parts, so that rounding it loses nothing to the size of the Julian Day.
struct SplitTime {
    double whole_days = 0;
    double day_fraction = 0;
    // A TimeFieldForm plus the number of decimals. The field has room for at most nine decimals,
    // so the last digit of the sum is their count, as long as the forms are multiples of ten.
    int precision = 0;
};

/// A whole number that fills its columns, perhaps after blanks.
std::optional<int> right_aligned_number(std::string_view line, Columns columns) {
    std::string_view text = column_text(line, columns);
    // The last character is kept even when it is blank. A blank field then fails for want of a
    // digit, where an emptied one would match a count of zero and read as 0.
    while (text.size() > 1 && text.front() == ' ')
        text.remove_prefix(1);
    const DigitRun digits = leading_digits(text);
    if (digits.count != static_cast<int>(text.size()))
        return std::nullopt;
    return static_cast<int>(digits.value);
}

/// The Julian Day at which a civil day starts. An impossible date gives the bare day of the month,
/// which lies before every date window.
double start_of_day(int year, int month, int day) {
    if (month < 1 || month > 12 || day >= kFirstImpossibleDay)
        return day;
    // A Julian Day begins at noon, and the civil day half a day earlier: 1 January 2000 is day
    // 2451545 and starts at 2451544.5.
    return calendar_date_to_day(day, month, year, kJulianGregorianCalendar) - 0.5;
}

std::optional<SplitTime> read_calendar_form(std::string_view line) {
    if (column_char(line, 20) != ' ' || column_char(line, 26) != '.')
        return std::nullopt;
    const std::optional<int> year = right_aligned_number(line, {16, 19});
    const std::optional<int> month = right_aligned_number(line, {21, 22});
    const std::optional<int> day = right_aligned_number(line, {24, 25});
    const std::string_view decimals = column_text(line, {27, 32});
    const DigitRun fraction = leading_digits(decimals);
    // The decimals may be short or absent, but only blanks may follow them.
    if (!year || !month || !day || !is_blank(slice(decimals, fraction.count)))
        return std::nullopt;
    return SplitTime{start_of_day(*year, *month, *day), fraction.as_fraction(),
                     kCalendarDayForm + fraction.count};
}

/// Columns 16-22 as a century letter and YYMMDD.
std::optional<double> read_packed_date(std::string_view line) {
    // The letters are base-62 digits for 17 to 20, which covers the years 1700 to 2099. "K200314"
    // gives 20 * 100 + 20 = 2020, March 14.
    const char century = column_char(line, 16);
    if (century < 'H' || century > 'K')
        return std::nullopt;
    const std::optional<int> year = right_aligned_number(line, {17, 18});
    const std::optional<int> month = right_aligned_number(line, {19, 20});
    const std::optional<int> day = right_aligned_number(line, {21, 22});
    if (!year || !month || !day)
        return std::nullopt;
    return start_of_day(base62_value(century) * 100 + *year, *month, *day);
}

/// The three forms that have a decimal point in column 23.
std::optional<SplitTime> read_day_count_form(std::string_view line) {
    const DigitRun fraction = leading_digits(column_text(line, {24, 32}));
    if (fraction.count < kFewestFractionDigits)
        return std::nullopt;
    const auto with_fraction = [&](double whole_days, TimeFieldForm form) {
        return SplitTime{whole_days, fraction.as_fraction(), form + fraction.count};
    };
    // The forms cannot be confused: column 16 holds a century letter, then a digit or blank for a
    // Julian Day, or 'M' for a modified one. A Julian Day is used as it stands, without the half
    // day that start_of_day takes off.
    if (const std::optional<double> date = read_packed_date(line))
        return with_fraction(*date, kPackedDayForm);
    if (const std::optional<int> jd = right_aligned_number(line, {16, 22}))
        return with_fraction(*jd, kJulianDayForm);
    const std::optional<int> mjd = right_aligned_number(line, {17, 22});
    if (mjd && column_char(line, 16) == 'M')
        return with_fraction(*mjd + kMjdOffset, kModifiedDayForm);
    return std::nullopt;
}

std::optional<SplitTime> read_clock_form(std::string_view line) {
    const std::optional<double> date = read_packed_date(line);
    const std::optional<int> hour = right_aligned_number(line, {24, 25});
    const std::optional<int> minute = right_aligned_number(line, {26, 27});
    if (!date || !hour || !minute)
        return std::nullopt;
    // Despite its name this is in seconds: 12:30 gives 45000, or 0.520833 of a day.
    const double whole_minutes = *hour * kSecondsPerHour + *minute * kSecondsPerMinute;
    if (column_char(line, 28) == ' ')
        return SplitTime{*date, whole_minutes / kSecondsPerDay, kClockMinutesForm};

    const std::optional<int> second = right_aligned_number(line, {28, 29});
    if (!second)
        return std::nullopt;
    // Decimals are optional here, and reading stops at the first character that is not a digit.
    const DigitRun decimals = leading_digits(column_text(line, {30, 32}));
    return SplitTime{*date, (whole_minutes + *second + decimals.as_fraction()) / kSecondsPerDay,
                     kClockSecondsForm + decimals.count};
}

std::optional<SplitTime> read_time_field(std::string_view line) {
    switch (column_char(line, 23)) {
        case ' ':
            return read_calendar_form(line);
        case '.':
            return read_day_count_form(line);
        case ':':
            return read_clock_form(line);
        default:
            return std::nullopt;
    }
}

bool is_station_allowed(std::string_view code) {
    static unsigned revision = 0;
    static std::string rejected;
    static std::string accepted;
    if (revision != settings_revision()) {
        // The lists are fetched again only after the settings have changed, which keeps the test
        // cheap for a long file. The revision is stored along with them and must be updated
        // together with both.
        rejected = get_setting("REJECTED_STATIONS");
        accepted = get_setting("ACCEPTED_STATIONS");
        revision = settings_revision();
    }
    // A list of rejected stations takes precedence, and the accepted ones are then ignored. With
    // both lists empty every station passes.
    if (!rejected.empty())
        return !contains(rejected, code);
    return accepted.empty() || contains(accepted, code);
}

}  // namespace

bool has_observation_shape(std::string_view line) {
    const char mark = column_char(line, kDiscoveryColumn);
    return line.size() >= kObsLineLength && line.size() <= kLongestObsLine &&
           (mark == ' ' || mark == '*' || mark == '-') &&
           is_valid_station_code(column_text(line, kStationColumns));
}

// For radar, 0.520833 of a day is 44999.97 s and is rounded to 45000. This is done on the fraction
// before the whole days are added. Either case of the note counts, so both lines of a radar pair
// get the same time.
ObservationTime extract_observation_time(std::string_view line) {
    if (!has_observation_shape(line))
        return {};
    std::optional<SplitTime> time = read_time_field(line);
    if (!time)
        return {};
    // Radar is timed at whole seconds, which six decimals of a day only approach.
    if (to_upper(column_char(line, kNote2Column)) == 'R')
        time->day_fraction = std::round(time->day_fraction * kSecondsPerDay) / kSecondsPerDay;
    return {time->whole_days + time->day_fraction, time->precision};
}

double line_jd_if_station_allowed(std::string_view line) {
    const double jd = extract_observation_jd(line);
    return jd != 0 && is_station_allowed(column_text(line, kStationColumns)) ? jd : 0;
}

double time_resolution(int precision) {
    // Splits the precision into decimals and form. One decimal in the clock seconds form gives 0.1
    // s, or 0.1 / 86400 of a day. The forms not named below count in days already.
    const int decimals = precision % 10;
    const double last_digit = 1 / power_of_ten(decimals);
    switch (precision - decimals) {
        case kClockSecondsForm:
            return last_digit / kSecondsPerDay;
        case kClockMinutesForm:
            return last_digit / kMinutesPerDay;
        default:
            return last_digit;
    }
}

}  // namespace zelvanor
