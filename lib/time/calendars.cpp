/*
 * Converts between calendar dates and day numbers by building a layout of one year at a time: its
 * first day, the first day of the next year and the lengths of up to 13 months. The calendars
 * differ in how they find a new year; some then give one month the days left before the next.
 * calendar_date_to_day adds up months from the layout, while day_to_calendar_date estimates a year
 * from the mean year length and checks the layouts around it. Laying out a Chinese year also
 * stores its leap month in a static variable, which chinese_leap_month reads.
 */
#include "lib/time/calendars.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "lib/support/numbers.h"
#include "lib/time/chinese_years.h"

namespace zelvanor {
namespace {

using MonthLengths = std::array<std::uint8_t, kMaxMonthsInYear>;

// Day number of 15 October 1582 (Gregorian); in the mixed calendar, smaller day numbers are read
// back as Julian dates.
constexpr int kFirstGregorianDay = 2299161;
constexpr CalendarDate kLastJulianDate = {.day = 5, .month = 10, .year = 1582};

// Written only when a Chinese year is found, so a failed lookup leaves the former value.
// Conversions and month length queries replace it too, so read it before the next Chinese call.
int last_chinese_leap_month = 0;

// The sum starts from the first day, so it ends on the first day of the next year. Absent months
// must be 0 for this to hold.
YearLayout layout_from_months(long first_day, const MonthLengths& months) {
    const int first = static_cast<int>(first_day);
    return {first, std::accumulate(months.begin(), months.end(), first), months};
}

// ---- Gregorian and Julian ----

YearLayout roman_layout(long first_day, bool leap) {
    MonthLengths months = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0};
    months[1] += leap ? 1 : 0;
    return layout_from_months(first_day, months);
}

YearLayout gregorian_layout(long year) {
    constexpr long kStartOfYearOne = 1721426;
    const long past = year - 1;
    // Floored division keeps the count right before year 1. For year 0, `past` is -1 and leap_days
    // is -1 + 1 - 1 = -1, so the year starts at 1721426 - 365 - 1 = 1721060, the epoch in
    // kMeanYears.
    const long leap_days = floor_div(past, 4L) - floor_div(past, 100L) + floor_div(past, 400L);
    return roman_layout(kStartOfYearOne + 365 * past + leap_days,
                        year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
}

YearLayout julian_layout(long year) {
    constexpr long kStartOfYearOne = 1721424;
    const long past = year - 1;
    return roman_layout(kStartOfYearOne + 365 * past + floor_div(past, 4L), year % 4 == 0);
}

// ---- Hebrew ----

enum Weekday { kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

// Day 2451545 gives 2451546 mod 7 = 6, a Saturday.
Weekday weekday_of(long day_number) {
    return static_cast<Weekday>(floor_mod(day_number + 1, 7L));
}

// Picks 7 years in each 19. For 5784, 7 * 5784 + 1 = 40489 = 19 * 2131, so the remainder is 0 and
// the year has a thirteenth month.
bool is_hebrew_leap_year(long year) {
    return floor_mod(7 * year + 1, 19L) < 7;
}

/// The day of the mean new moon (molad) of Tishri, after the four rules of postponement. Times
/// are in parts, counted from 6 p.m.
long hebrew_new_year(long year) {
    constexpr long kPartsPerDay = 25920;
    constexpr long kPartsPerMonth = 29 * kPartsPerDay + 13753;
    constexpr long kEpochDay = 347998;
    constexpr long kEpochParts = 5604;
    constexpr long kNoon = 19440;
    constexpr long kLateOnTuesday = 9924;
    constexpr long kLateOnMonday = 16789;

    // The floored quotient is the number of months before the year, 0 for year 1. For 5784 it is
    // 71526 and the molad is 54748366362 parts, which needs a 64-bit long; that is day 2460203 and
    // 12762 parts.
    const long molad = kEpochParts + kPartsPerMonth * floor_div(235 * year - 234, 19L);
    const long parts = floor_mod(molad, kPartsPerDay);
    long day = kEpochDay + floor_div(molad, kPartsPerDay);
    if (parts >= kNoon ||
        (weekday_of(day) == kTuesday && parts >= kLateOnTuesday && !is_hebrew_leap_year(year)) ||
        (weekday_of(day) == kMonday && parts >= kLateOnMonday && is_hebrew_leap_year(year - 1)))
        ++day;
    // Has to follow the tests above, because a day they moved can land on a barred weekday: a late
    // Tuesday becomes Wednesday and then Thursday. For 5784, day 2460203 is a Friday, so the year
    // starts on Saturday, 2460204.
    const Weekday weekday = weekday_of(day);
    return weekday == kSunday || weekday == kWednesday || weekday == kFriday ? day + 1 : day;
}

YearLayout hebrew_layout(long year) {
    enum { kHeshvan = 1, kKislev = 2, kFirstAdar = 5, kSecondAdar = 6 };
    // A common year of 354 days. The 0 holds the place of the leap month, so the months after it
    // have the same numbers in every year.
    MonthLengths months = {30, 29, 30, 29, 30, 29, 0, 30, 29, 30, 29, 30, 29};
    if (is_hebrew_leap_year(year)) {
        months[kFirstAdar] = 30;
        months[kSecondAdar] = 29;
    }
    const long first = hebrew_new_year(year);
    const long length = hebrew_new_year(year + 1) - first;
    // The distance between the two new years decides the length. Taking a day from Kislev or
    // giving one to Heshvan makes the months add up to it; 354 and 384 need no change.
    if (length == 353 || length == 383)
        months[kKislev] = 29;
    if (length == 355 || length == 385)
        months[kHeshvan] = 30;
    return layout_from_months(first, months);
}

// ---- Islamic ----

/// The tabular calendar: 11 leap years of 355 days in each 30, so that year 1 begins on 16 July 622
/// (Julian calendar).
long islamic_new_year(long year) {
    constexpr long kStartOfYearZero = 1948086;
    // The quotient counts leap days and grows by 11 in 30 years, so a cycle has 354 * 30 + 11 =
    // 10631 days, as in kMeanYears.
    return kStartOfYearZero + 354 * year + floor_div(11 * year + 3, 30L);
}

// ---- French Republican and Persian ----
// Both start the year at an equinox (the French one on its day in true solar time at Paris).
// Within an era, a linear rule with its own offset reproduces
// the equinox dates; its division truncates toward zero, which the early eras' epochs allow for.

struct Era {
    int end_year;  ///< the first year of the next era
    int offset;
    int epoch;
};

constexpr Era kFrenchEras[] = {
    {-814, 405, 2375474}, {-492, 439, 2375474}, {-331, 498, 2375474}, {-108, 469, 2375474}, {0, 419, 2375474},
    {144, 393, 2375475},  {301, 322, 2375475},  {487, 184, 2375475},  {611, 92, 2375475},
};

constexpr int kFirstPersianYear = -1096;
constexpr int kLastPersianYear = 2326;
constexpr Era kPersianEras[] = {
    {-708, 1108, 1947954}, {-221, 1047, 1947954}, {-3, 984, 1947954},   {6, 1249, 1947955},
    {394, 952, 1947955},   {720, 891, 1947955},   {786, 930, 1947955},  {1145, 866, 1947955},
    {1635, 869, 1947955},  {1701, 844, 1947955},  {1866, 848, 1947955}, {kLastPersianYear + 1, 852, 1947955},
};

/// The last era runs on without end.
const Era& era_of(std::span<const Era> eras, long year) {
    // The search stops before the last era, which is thus the answer when no other fits. The
    // layout of Persian year 2326 relies on this, as it also asks for the start of 2327.
    return *std::find_if(eras.begin(), eras.end() - 1,
                         [year](const Era& era) { return year < era.end_year; });
}

long french_new_year(long year) {
    const Era& era = era_of(kFrenchEras, year);
    return era.epoch + 365 * year + (683 * year + era.offset) / 2820;
}

long persian_new_year(long year) {
    const Era& era = era_of(kPersianEras, year);
    return era.epoch + 365 * year + (303 * year + era.offset) / 1250;
}

long arithmetic_persian_new_year(long year) {
    constexpr long kCycleYears = 2820;
    constexpr long kCycleDays = 1029983;
    constexpr long kCycleStart = 474;
    constexpr long kStartOfYearOne = 1948321;  // 19 March 622 (Julian calendar)
    // Brings the year into 474 to 3293, so that the division by 128 works on a positive number.
    // Year 1403 stays as it is and starts on 1948321 + 365 * 1402 + 339 = 2460390.
    const long year_of_cycle = kCycleStart + floor_mod(year - kCycleStart, kCycleYears);
    return kStartOfYearOne + kCycleDays * floor_div(year - kCycleStart, kCycleYears) +
           365 * (year_of_cycle - 1) + (31 * year_of_cycle - 5) / 128;
}

/// A year whose last month takes the days that `months` leaves over.
YearLayout layout_with_remainder(long (*new_year)(long), long year, MonthLengths months) {
    const long first = new_year(year);
    // The first 0 in `months` marks the month to fill, so the caller must list all months before
    // it and leave at least one 0. French year 3 runs from 2376570 to 2376936, so month 13 gets
    // 366 - 360 = 6 days.
    const long remainder = new_year(year + 1) - std::accumulate(months.begin(), months.end(), first);
    *std::find(months.begin(), months.end(), 0) = static_cast<std::uint8_t>(remainder);
    return layout_from_months(first, months);
}

YearLayout islamic_layout(long year) {
    return layout_with_remainder(islamic_new_year, year, {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30});
}

YearLayout french_layout(long year) {
    return layout_with_remainder(french_new_year, year, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30});
}

bool is_in_persian_table(int year) {
    return year >= kFirstPersianYear && year <= kLastPersianYear;
}

// ---- Chinese ----

YearLayoutResult chinese_layout(int year) {
    const std::optional<ChineseYear> row = find_chinese_year(year);
    if (!row)
        return {YearLayoutStatus::kOutsideChineseTable, {}};
    last_chinese_leap_month = row->leap_month;
    return {YearLayoutStatus::kOk, layout_from_months(row->first_day, row->month_lengths)};
}

// ---- Conversions ----

/// A calendar's mean year as a ratio, and the day number of its year 0.
struct MeanYear {
    long epoch;
    long days;
    long years;
};

// Indexed by the Calendar value, so the rows must keep the order of the enum. The mixed calendar's
// row holds its place: day_to_calendar_date changes that calendar to Julian or Gregorian before it
// looks here.
constexpr MeanYear kMeanYears[] = {
    {1721060, 146097, 400},   // Gregorian
    {1721058, 1461, 4},       // Julian
    {347761, 344793, 944},    // Hebrew
    {1948085, 10631, 30},     // Islamic
    {2375474, 784175, 2147},  // French Republican
    {1947955, 784175, 2147},  // Persian
    {1721060, 146097, 400},   // Julian and Gregorian
    {757952, 46751, 128},     // Chinese
    {1947955, 784175, 2147},  // arithmetic Persian
};

/// Never more than a year off.
int estimate_year(int day_number, const MeanYear& mean) {
    // Gregorian day 2451545 gives 400 * 730485 / 146097 = 2000.
    return static_cast<int>(floor_div(mean.years * (day_number - mean.epoch), mean.days));
}

// The day must lie within the layout, or the loop would run past the thirteenth month. Absent
// months are stepped over because the day is at least 1. Day 2451605 in Gregorian 2000 is day 61,
// then 30, then 1: 1 March.
CalendarDate date_within_year(int day_number, int year, const YearLayout& layout) {
    CalendarDate date = {.day = day_number - layout.first_day + 1, .month = 1, .year = year};
    while (date.day > layout.month_lengths[date.month - 1])
        date.day -= layout.month_lengths[date.month++ - 1];
    return date;
}

Calendar calendar_in_force(const CalendarDate& date, Calendar calendar) {
    if (calendar != kJulianGregorianCalendar)
        return calendar;
    // Arrays compare element by element: year, then month, then day. The date is compared as
    // given, before a day past the end of its month runs on.
    const auto sort_key = [](const CalendarDate& d) { return std::array{d.year, d.month, d.day}; };
    return sort_key(date) <= sort_key(kLastJulianDate) ? kJulianCalendar : kGregorianCalendar;
}

}  // namespace

YearLayout persian_year_bounds(int year, bool arithmetic) {
    const bool from_table = !arithmetic && is_in_persian_table(year);
    // The year is clamped because this function has no status with which to refuse one.
    return layout_with_remainder(from_table ? persian_new_year : arithmetic_persian_new_year,
                                 std::clamp(year, -kMaxCalendarYear, kMaxCalendarYear),
                                 {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30});
}

YearLayoutResult calendar_year_layout(int year, Calendar calendar) {
    constexpr YearLayoutResult kUnsupported = {YearLayoutStatus::kUnsupported, {}};
    // Comes before the range check because the table has its own limits and its own status for
    // years outside them.
    if (calendar == kChineseCalendar)
        return chinese_layout(year);
    if (year < -kMaxCalendarYear || year > kMaxCalendarYear)
        return kUnsupported;
    switch (calendar) {
        case kGregorianCalendar:
            return {.layout = gregorian_layout(year)};
        case kJulianCalendar:
            return {.layout = julian_layout(year)};
        case kHebrewCalendar:
            return {.layout = hebrew_layout(year)};
        case kIslamicCalendar:
            return {.layout = islamic_layout(year)};
        case kFrenchRepublicanCalendar:
            return {.layout = french_layout(year)};
        case kPersianCalendar:
            if (!is_in_persian_table(year))
                return kUnsupported;
            return {.layout = persian_year_bounds(year, false)};
        case kArithmeticPersianCalendar:
            return {.layout = persian_year_bounds(year, true)};
        // kJulianGregorianCalendar ends here too, so callers must first settle on one of its two
        // parts.
        default:
            return kUnsupported;
    }
}

int calendar_date_to_day(int day, int month, int year, Calendar calendar) {
    const YearLayoutResult result =
        calendar_year_layout(year, calendar_in_force({day, month, year}, calendar));
    // Month 13 passes even in a year of twelve months. Its length is 0, so a length query gives 0
    // and its day 1 is the first day of the next year.
    if (result.status != YearLayoutStatus::kOk || month < 1 || month > kMaxMonthsInYear)
        return 0;
    const MonthLengths& months = result.layout.month_lengths;
    if (day == kMonthLengthQuery)
        return months[month - 1];
    const long month_start =
        std::accumulate(months.begin(), months.begin() + month - 1, result.layout.first_day);
    return saturating_int(month_start + day - 1);
}

CalendarDate day_to_calendar_date(int day_number, Calendar calendar) {
    // Guards the index into kMeanYears, since a calendar taken from the four flag bits can be as
    // high as 15.
    if (calendar < kGregorianCalendar || calendar > kArithmeticPersianCalendar)
        return {};
    if (calendar == kJulianGregorianCalendar)
        calendar = day_number < kFirstGregorianDay ? kJulianCalendar : kGregorianCalendar;
    const int estimate = estimate_year(day_number, kMeanYears[calendar]);
    // Real years differ from the mean, so near a new year the estimate can miss and its neighbours
    // are tried. Years without a layout are passed over; if none holds the day, the result has day
    // -1.
    for (const int year : {estimate, estimate - 1, estimate + 1}) {
        const auto [status, layout] = calendar_year_layout(year, calendar);
        if (status == YearLayoutStatus::kOk && day_number >= layout.first_day &&
            day_number < layout.next_first_day)
            return date_within_year(day_number, year, layout);
    }
    return {};
}

int days_in_month(int month, int year, Calendar calendar) {
    return calendar_date_to_day(kMonthLengthQuery, month, year, calendar);
}

int chinese_leap_month() {
    return last_chinese_leap_month;
}

}  // namespace zelvanor
