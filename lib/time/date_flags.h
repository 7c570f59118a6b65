#pragma once
/// The flag word that steers the date parser and the date formatter. Combine a calendar, a form,
/// `date_decimals(n)` and any of the single bits with `|`.

#include "lib/time/calendars.h"

namespace zelvanor {

inline constexpr int kDateCalendarMask = 0xf;
inline constexpr int kDateDecimalsMask = 0xf0;
inline constexpr int kDateFormMask = 0x700;

// The forms: what the last field, the one that carries the decimals, counts.
inline constexpr int kDateFormSeconds = 0x000;      ///< date and h:m:s
inline constexpr int kDateFormMinutes = 0x100;      ///< date and h:m
inline constexpr int kDateFormHours = 0x200;        ///< date and h
inline constexpr int kDateFormDays = 0x300;         ///< date with a day fraction
inline constexpr int kDateFormDecimalYear = 0x400;  ///< "2025.57"
inline constexpr int kDateFormJd = 0x500;           ///< "JD 2460884.5"
inline constexpr int kDateFormMjd = 0x600;          ///< "MJD 60884.0"

// Read by the parser too, where they settle what the text leaves open.
inline constexpr int kDateYearFirst = 0x800;
inline constexpr int kDateMonthBeforeDay = 0x1000;
inline constexpr int kDateTwoDigitYear = 0x10000;

inline constexpr int kDateNumericMonth = 0x2000;
inline constexpr int kDateTimeOnly = 0x4000;
inline constexpr int kDateLeadingZeros = 0x8000;
inline constexpr int kDateNoYear = 0x20000;
inline constexpr int kDateWeekdayFirst = 0x40000;
inline constexpr int kDateWeekdayLast = 0x80000;
inline constexpr int kDateNoBlanks = 0x100000;
inline constexpr int kDateRounded = 0x200000;  ///< nearest at the last digit, else truncated
inline constexpr int kDateNoColons = 0x400000;
inline constexpr int kDateDayOfYear = 0x800000;

/// 0x1800: "2025 Jul  8". Gregorian unless a calendar is added.
inline constexpr int kDateYearMonthDay = kDateYearFirst | kDateMonthBeforeDay;
/// 0xb800: "2025 07 08". Gregorian unless a calendar is added.
inline constexpr int kDateNumericYearMonthDay = kDateYearMonthDay | kDateNumericMonth | kDateLeadingZeros;

/// 6: dates read from files.
inline constexpr int kFileDateFlags = kJulianGregorianCalendar;
/// 0x1806: dates that people type; as a format, "2025 Jul  8  4:05:06".
inline constexpr int kTypedDateFlags = kJulianGregorianCalendar | kDateYearMonthDay;
/// 0x9806: "2025 Jul 08 04:05:06".
inline constexpr int kPaddedDateFlags = kTypedDateFlags | kDateLeadingZeros;
/// 0xb806: "2025 07 08 04:05:06".
inline constexpr int kNumericDateFlags = kJulianGregorianCalendar | kDateNumericYearMonthDay;

inline constexpr int kMaxDateDecimals = 15;

/// The flag bits for `count` decimals, which is brought into 0 to 15.
constexpr int date_decimals(int count) {
    return (count < 0 ? 0 : count > kMaxDateDecimals ? kMaxDateDecimals : count) << 4;
}

constexpr int decimals_of_date_flags(int flags) {
    return (flags & kDateDecimalsMask) >> 4;
}

constexpr Calendar calendar_of_date_flags(int flags) {
    return static_cast<Calendar>(flags & kDateCalendarMask);
}

}  // namespace zelvanor
