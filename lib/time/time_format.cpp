/*
 * Turns a time, held as days from J2000.0, into text or into separate date and time fields as the
 * flags direct. For text, a small allowance is added first; decimal years, MJD and JD are then
 * written as plain counts, and other forms are split at midnight and written field by field. The
 * fields are truncated, so the allowance has to go in before the split: only then does a carry
 * from the last digit reach the minutes, the day and the year. The conversion to separate fields
 * adds no allowance and handles its own carry at midnight.
 */
#include "lib/time/time_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/month_names.h"

namespace zelvanor {
namespace {

/// A time split at the midnight before it.
struct CivilDay {
    int day_number = 0;
    long double fraction = 0;
};

CivilDay civil_day_of(long double days) {
    // J2000.0 falls at noon, so half a day moves the split to midnight: 0.25 days gives day number
    // 2451545 and the fraction 0.75, which is 18h.
    const long double whole_days = std::floor(days + 0.5L);
    return {saturating_int(whole_days + kJ2000), days + 0.5L - whole_days};
}

CalendarDate date_of(const CivilDay& civil, int flags) {
    // An infinite time ends up here as well, since infinity minus infinity is NaN. It gets a
    // default date instead of a conversion.
    if (std::isnan(civil.fraction))
        return {};
    return day_to_calendar_date(civil.day_number, calendar_of_date_flags(flags));
}

long double power_of_ten(int exponent) {
    long double power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

/// How many units of the form's last whole field make a day.
int units_per_day(int form) {
    switch (form) {
        case kDateFormSeconds:
            return static_cast<int>(kSecondsPerDay);
        case kDateFormMinutes:
            return static_cast<int>(kMinutesPerDay);
        case kDateFormHours:
            return static_cast<int>(kHoursPerDay);
        default:
            return 1;
    }
}

/// Every field is truncated. This many days, added first, round the last digit instead, or else
/// keep a time that lies a rounding error short of a digit from printing one unit low.
long double truncation_allowance(int flags) {
    constexpr long double kGuardSeconds = 0.05L;
    constexpr long double kGuardOfDigit = 0.05L;
    constexpr long double kErrorOfDoubleJd = 2.5e-10L;

    const int per_day = units_per_day(flags & kDateFormMask);
    const long double last_digit = 1 / power_of_ten(decimals_of_date_flags(flags));
    // Half a unit of the last digit: for whole seconds that is 1 / 86400 / 2 day, or half a
    // second.
    if (flags & kDateRounded)
        return last_digit / per_day / 2;
    const long double guard = kGuardSeconds / kSecondsPerDay * last_digit;
    if (per_day != 1)
        return guard;
    // Forms counted in days must also absorb the error of a JD held in a double. With 5 decimals
    // the guard is only 5.8e-12 day, so 2.5e-10 applies; with 9 decimals the cap of a twentieth of
    // the last digit lowers that to 5e-11.
    return std::max(guard, std::min(kErrorOfDoubleJd, kGuardOfDigit * last_digit));
}

/// Appends a whole number of at least `width` characters.
void append_number(std::string& text, int value, int width, bool leading_zeros) {
    append_format(text, leading_zeros ? "%0*d" : "%*d", width, value);
}

/// Appends the point and the truncated decimals of a fraction, if the flags ask for any.
void append_decimals(std::string& text, long double fraction, int flags) {
    const int decimals = decimals_of_date_flags(flags);
    if (decimals > 0)
        text += '.';
    for (int i = 0; i < decimals; ++i) {
        fraction *= 10;
        // The clamp keeps the result a single digit even if rounding pushes the scaled fraction
        // slightly out of range.
        const int digit = std::clamp(static_cast<int>(fraction), 0, 9);
        text += static_cast<char>('0' + digit);
        fraction -= digit;
    }
}

/// A prefix and a number truncated to the decimals of the flags, with at least `width` characters
/// before the point.
std::string count_text(const char* prefix, long double value, int width, int flags) {
    constexpr long double kLargestWrittenInFull = 1e15L;
    // The negated test sends NaN, as well as huge values, to the general format.
    if (!(std::abs(value) < kLargestWrittenInFull))
        return format_text("%s%Lg", prefix, value);
    const int decimals = decimals_of_date_flags(flags);
    const long double scale = power_of_ten(decimals);
    // The width passed to printf covers the whole number, so the point and decimals are added: 4
    // before the point and 2 after make 7. Since printf would round, the value is floored first,
    // and 2451545.678 with 2 decimals prints as 2451545.67.
    return format_text(flags & kDateLeadingZeros ? "%s%0*.*Lf" : "%s%*.*Lf", prefix,
                       decimals > 0 ? width + 1 + decimals : width, decimals,
                       std::floor(value * scale) / scale);
}

void append_year(std::string& text, int year, int flags) {
    // The absolute value drops the sign of a negative year, so -44 gives 44.
    if (flags & kDateTwoDigitYear)
        append_number(text, std::abs(year % 100), 2, true);
    else
        append_number(text, year, 4, flags & kDateLeadingZeros);
}

void append_month(std::string& text, int month, int flags) {
    const std::string_view name = month_name(month);
    // A month without a name, such as month 13 before one is installed, is written as a number.
    if ((flags & kDateNumericMonth) || name.empty())
        append_number(text, month, 2, flags & kDateLeadingZeros);
    else
        text += name;
}

void append_day(std::string& text, const CivilDay& civil, const CalendarDate& date, int flags) {
    if (flags & kDateDayOfYear) {
        // Counts from January 1 in the same calendar as the date, so February 1 gives 32.
        const int new_year = calendar_date_to_day(1, 1, date.year, calendar_of_date_flags(flags));
        append_number(text, civil.day_number - new_year + 1, 3, true);
    } else {
        append_number(text, date.day, 2, flags & kDateLeadingZeros);
    }
    // Decimals belong to the last field written. In forms with a time of day they follow that time
    // instead.
    if ((flags & kDateFormMask) == kDateFormDays)
        append_decimals(text, civil.fraction, flags);
}

void append_date(std::string& text, const CivilDay& civil, const CalendarDate& date, int flags) {
    const bool with_year = !(flags & kDateNoYear);
    const bool with_month = !(flags & kDateDayOfYear);
    if (with_year && (flags & kDateYearFirst)) {
        append_year(text, date.year, flags);
        text += ' ';
    }
    if (with_month && (flags & kDateMonthBeforeDay)) {
        append_month(text, date.month, flags);
        text += ' ';
    }
    append_day(text, civil, date, flags);
    if (with_month && !(flags & kDateMonthBeforeDay)) {
        text += ' ';
        append_month(text, date.month, flags);
    }
    if (with_year && !(flags & kDateYearFirst)) {
        text += ' ';
        append_year(text, date.year, flags);
    }
}

void append_time_of_day(std::string& text, long double day_fraction, int flags) {
    const int per_day = units_per_day(flags & kDateFormMask);
    const long double exact_units = day_fraction * per_day;
    // A fraction that has rounded up to a full day would otherwise print as 24 hours.
    const int units = std::min(static_cast<int>(exact_units), per_day - 1);
    const int per_hour = per_day / static_cast<int>(kHoursPerDay);
    append_number(text, units / per_hour, 2, flags & kDateLeadingZeros);
    // For a fraction of 0.51 in seconds there are 44064 units: 44064 / 3600 is 12, 44064 / 60 % 60
    // is 14 and 44064 % 60 is 24, giving 12:14:24. In the hours form per_hour is 1, so the loop
    // doesn't run.
    for (int per_field = per_hour / 60; per_field > 0; per_field /= 60) {
        text += ':';
        append_number(text, units / per_field % 60, 2, true);
    }
    append_decimals(text, exact_units - units, flags);
}

std::string calendar_text(const CivilDay& civil, const CalendarDate& date, int flags) {
    // Day number 2451545 gives 2451546 mod 7 = 6, a Saturday. The floored remainder stays within 0
    // to 6 for negative day numbers too.
    const std::string_view weekday = weekday_name(floor_mod(civil.day_number + 1, 7));
    const bool with_date = !(flags & kDateTimeOnly);
    std::string text;
    if (flags & kDateWeekdayFirst)
        text.append(weekday).push_back(' ');
    if (with_date)
        append_date(text, civil, date, flags);
    // Relies on the forms with a time of day having smaller values than kDateFormDays.
    if ((flags & kDateFormMask) < kDateFormDays) {
        if (with_date)
            text += ' ';
        append_time_of_day(text, civil.fraction, flags);
    }
    if (flags & kDateWeekdayLast)
        text.append(1, ' ').append(weekday);
    // Done last, so it also removes padding blanks and blanks within installed names.
    if (flags & kDateNoBlanks)
        std::erase(text, ' ');
    if (flags & kDateNoColons)
        std::erase(text, ':');
    return text;
}

}  // namespace

std::string format_time_text(long double jd, int flags) {
    return format_time_text_j2000(jd - kJ2000, flags);
}

std::string format_time_text_j2000(long double days, int flags) {
    days += truncation_allowance(flags);
    const int form = flags & kDateFormMask;
    if (form == kDateFormDecimalYear)
        return count_text("", 2000 + days / kDaysPerYear, 4, flags);
    // The two constants are combined first, so that days is not raised to the size of a full JD on
    // the way.
    if (form == kDateFormMjd)
        return count_text("MJD ", days + (kJ2000 - kMjdOffset), 1, flags);

    const CivilDay civil = civil_day_of(days);
    const CalendarDate date = date_of(civil, flags);
    // A negative day marks a date that can't be written in the calendar, and the time is given as
    // a JD instead.
    if (form == kDateFormJd || date.day < 0)
        return count_text("JD ", days + kJ2000, 1, flags);
    return calendar_text(civil, date, flags);
}

DateTime day_to_date_time_ld(long double days, int flags) {
    CivilDay civil = civil_day_of(days);
    // Just short of midnight the product can round up to a full day of minutes. Moving on to the
    // next day at 0h keeps the hour below 24.
    if (civil.fraction * kMinutesPerDay >= kMinutesPerDay)
        civil = {civil.day_number + 1, 0};
    const long double exact_minutes = civil.fraction * kMinutesPerDay;
    const int minutes = saturating_int(exact_minutes);
    const CalendarDate date = date_of(civil, flags);
    // The seconds keep their fraction: 734.4 minutes gives 12 h, 14 min and 24 s.
    return {date.year,    date.month,   date.day,
            minutes / 60, minutes % 60, (exact_minutes - minutes) * kSecondsPerMinute};
}

DateTime day_to_date_time(double jd, int flags) {
    return day_to_date_time_ld(static_cast<long double>(jd) - kJ2000, flags);
}

}  // namespace zelvanor
