#pragma once
/// Conversions between dates and day numbers in nine calendars. A day number is the Julian Day of
/// that civil day's noon (2451545 is 2000 January 1). Gregorian and Julian years are numbered
/// astronomically: year 0 exists.

#include <array>
#include <cstdint>

namespace zelvanor {

/// The values are those of the low four bits of a date flag word (date_flags.h).
enum Calendar : int {
    kGregorianCalendar = 0,          ///< proleptic
    kJulianCalendar = 1,             ///< proleptic
    kHebrewCalendar = 2,             ///< arithmetic, years Anno Mundi, months from Tishri
    kIslamicCalendar = 3,            ///< arithmetic, 30-year cycle
    kFrenchRepublicanCalendar = 4,   ///< the complementary days are month 13
    kPersianCalendar = 5,            ///< follows the equinox; years -1096 to 2326
    kJulianGregorianCalendar = 6,    ///< Julian until the reform of October 1582, then Gregorian
    kChineseCalendar = 7,            ///< from a table; 2000 is year 4637
    kArithmeticPersianCalendar = 8,  ///< 2820-year cycle
};

inline constexpr int kMaxMonthsInYear = 13;

/// No calendar lays out a year of larger magnitude; this keeps day numbers within an int.
inline constexpr int kMaxCalendarYear = 5'000'000;

struct YearLayout {
    int first_day = 0;
    int next_first_day = 0;
    std::array<std::uint8_t, kMaxMonthsInYear> month_lengths{};  ///< 0 for an absent month
};

enum class YearLayoutStatus { kOk = 0, kUnsupported = -1, kOutsideChineseTable = -2 };

struct YearLayoutResult {
    YearLayoutStatus status = YearLayoutStatus::kOk;
    YearLayout layout;
};

struct CalendarDate {
    int day = -1;  ///< -1 when the calendar does not reach the date
    int month = 0;
    int year = 0;
};

/// Passed as the day to `calendar_date_to_day`, asks for the length of the month.
inline constexpr int kMonthLengthQuery = -999;

/// The first day and month lengths of a year. kJulianGregorianCalendar has no layout of its own.
YearLayoutResult calendar_year_layout(int year, Calendar calendar);

/// The Persian layout: from the 2820-year cycle when `arithmetic` is set or the year lies outside
/// -1096 to 2326, else from the table of eras.
YearLayout persian_year_bounds(int year, bool arithmetic);

/// The day number of a date; days past the end of the month run on into the next months.
/// 0 when the year cannot be laid out or the month is not one of 1 to 13.
int calendar_date_to_day(int day, int month, int year, Calendar calendar);

CalendarDate day_to_calendar_date(int day_number, Calendar calendar);

/// 0 when the year cannot be laid out or has no such month.
int days_in_month(int month, int year, Calendar calendar);

/// The position (from 1) of the leap month in the Chinese year laid out last; 0 if it had none.
int chinese_leap_month();

}  // namespace zelvanor
