/*
 * Converts dates to day numbers and back in each tested calendar, then walks long runs of years to
 * show that their layouts join up. Known dates anchor the absolute day numbers, while the year
 * walk checks continuity between them. The remaining tests cover leap months, day overflow and
 * refusals. The layout call also leaves state behind, which the leap month query reads.
 */
#include "lib/time/calendars.h"

#include <gtest/gtest.h>

#include <climits>

namespace zelvanor {
namespace {

TEST(Calendars, KnownDatesConvertBothWays) {
    // Years are astronomical, so year 0 exists and -1000 is a leap year in the Julian calendar.
    // Months are numbered in their order within the year, an inserted month taking a number of its
    // own: in the Hebrew leap year 5784 month 7 is Adar II. The day number is the Julian day that
    // begins at noon of the date.
    const struct {
        Calendar calendar;
        int year, month, day, day_number;
    } cases[] = {
        // Meeus, Astronomical Algorithms, chapter 7.
        {kGregorianCalendar, 2000, 1, 1, 2451545},
        {kGregorianCalendar, 1600, 12, 31, 2305813},
        {kJulianCalendar, -1000, 2, 29, 1355867},
        {kJulianCalendar, -4712, 1, 1, 0},
        {kJulianGregorianCalendar, 1582, 10, 4, 2299160},
        {kJulianGregorianCalendar, 1582, 10, 15, 2299161},
        // The Python package convertdate; the Hebrew years include both rare postponements.
        {kHebrewCalendar, 5785, 1, 1, 2460587},
        {kHebrewCalendar, 5784, 7, 1, 2460381},
        {kHebrewCalendar, 5766, 1, 1, 2453648},
        {kHebrewCalendar, 5745, 1, 1, 2445971},
        {kIslamicCalendar, 1447, 1, 1, 2460854},
        {kIslamicCalendar, 1445, 12, 30, 2460499},
        {kFrenchRepublicanCalendar, 1, 1, 1, 2375840},
        {kFrenchRepublicanCalendar, 8, 2, 18, 2378444},
        // The equinox of 1840 fell before midnight at Greenwich, but after it in true solar time at Paris.
        {kFrenchRepublicanCalendar, 49, 1, 1, 2393372},
        {kPersianCalendar, 1403, 12, 30, 2460755},
        // 1404 is the year in which the 2820-year cycle starts a day before the equinox rule.
        {kArithmeticPersianCalendar, 1404, 1, 1, 2460755},
        // Hong Kong Observatory: the new years of 1900, 2000 and 2034.
        {kChineseCalendar, 4537, 1, 1, 2415051},
        {kChineseCalendar, 4637, 1, 1, 2451580},
        {kChineseCalendar, 4671, 1, 1, 2464013},
        // 1906 April 24 in the published calendars, although the new moon came just before that day.
        {kChineseCalendar, 4543, 4, 1, 2417325},
    };
    // Both directions are checked for each row, since an error shared by a round trip alone would
    // cancel out. The conversion takes day, month, year, the reverse of the order in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "calendar " << c.calendar << ", year " << c.year);
        EXPECT_EQ(calendar_date_to_day(c.day, c.month, c.year, c.calendar), c.day_number);
        const CalendarDate date = day_to_calendar_date(c.day_number, c.calendar);
        EXPECT_EQ(std::tuple(date.year, date.month, date.day), std::tuple(c.year, c.month, c.day));
    }
}

TEST(Calendars, YearsFollowEachOtherWithoutGapOrOverlap) {
    // The Persian and Chinese ranges end right before the years 2327 and 4738 that a later test
    // expects to be refused. The last two rows run up to the largest year and from the most
    // negative one, where int arithmetic is under the greatest strain.
    const struct {
        Calendar calendar;
        int first_year, last_year, shortest, longest;
    } cases[] = {
        {kGregorianCalendar, -900, 2500, 365, 366},
        {kJulianCalendar, -900, 900, 365, 366},
        {kHebrewCalendar, -500, 7000, 353, 385},
        {kIslamicCalendar, -900, 2000, 354, 355},
        {kFrenchRepublicanCalendar, -1100, 900, 365, 366},
        {kPersianCalendar, -1096, 2326, 365, 366},
        {kArithmeticPersianCalendar, -3000, 4000, 365, 366},
        {kChineseCalendar, 4536, 4737, 353, 385},
        {kGregorianCalendar, kMaxCalendarYear - 9, kMaxCalendarYear, 365, 366},
        {kHebrewCalendar, -kMaxCalendarYear, 9 - kMaxCalendarYear, 353, 385},
    };
    for (const auto& c : cases) {
        // The first year supplies its own starting day; from the second year on, the start comes
        // from the year before, which is what makes the comparison a test.
        int start = calendar_year_layout(c.first_year, c.calendar).layout.first_day;
        for (int year = c.first_year; year <= c.last_year; ++year) {
            const YearLayout layout = calendar_year_layout(year, c.calendar).layout;
            const int length = layout.next_first_day - layout.first_day;
            // A year must begin where the previous one ended, have a plausible length, and own
            // both its first and its last day when these are converted back. A gap or overlap of
            // one day fails at least one of these. The assertion ends the test at the first bad
            // year, since the years after it would probably fail as well.
            ASSERT_TRUE(layout.first_day == start && length >= c.shortest && length <= c.longest &&
                        day_to_calendar_date(start, c.calendar).year == year &&
                        day_to_calendar_date(start + length - 1, c.calendar).year == year)
                << "calendar " << c.calendar << ", year " << year;
            start = layout.next_first_day;
        }
    }
}

TEST(Calendars, ChineseLeapMonthFollowsTheMonthItRepeats) {
    // 2033 repeats its eleventh month, 2085 its fifth, 2000 none.
    for (const auto& [year, position] : {std::pair{4670, 12}, {4722, 6}, {4637, 0}}) {
        // The call is made for its side effect: chinese_leap_month takes no year and answers for
        // the one just laid out, so this order must stay. The position counts months from the new
        // year, so 12 means that the eleventh month is repeated, and 0 means no leap month.
        calendar_year_layout(year, kChineseCalendar);
        EXPECT_EQ(chinese_leap_month(), position) << year;
    }
}

TEST(Calendars, DaysRunOnPastTheEndOfAMonth) {
    // January 32 is February 1: 2451545 + 31 = 2451576.
    EXPECT_EQ(calendar_date_to_day(32, 1, 2000, kGregorianCalendar), 2451576);
    EXPECT_EQ(days_in_month(2, 1900, kGregorianCalendar), 28);
    // The mixed calendar follows Julian rules before October 1582, so 1500 is a leap year there
    // although a Gregorian 1500 would not be.
    EXPECT_EQ(days_in_month(2, 1500, kJulianGregorianCalendar), 29);
}

TEST(Calendars, WhatCannotBeLaidOutIsRefused) {
    // A date that cannot be converted gives 0, which is also the valid number of Julian -4712
    // January 1, so the value alone does not tell the two apart. The opposite conversion marks
    // refusal with day -1.
    EXPECT_EQ(calendar_date_to_day(1, 0, 2000, kGregorianCalendar), 0);
    EXPECT_EQ(calendar_date_to_day(1, 99, 2000, kGregorianCalendar), 0);
    EXPECT_EQ(calendar_date_to_day(1, 1, INT_MAX, kGregorianCalendar), 0);
    EXPECT_EQ(calendar_year_layout(2327, kPersianCalendar).status, YearLayoutStatus::kUnsupported);
    EXPECT_EQ(calendar_year_layout(4738, kChineseCalendar).status, YearLayoutStatus::kOutsideChineseTable);
    EXPECT_EQ(day_to_calendar_date(INT_MIN, kHebrewCalendar).day, -1);
    // The day itself converts well in the Gregorian calendar, so the refusal comes from the
    // calendar number.
    EXPECT_EQ(day_to_calendar_date(2451545, static_cast<Calendar>(15)).day, -1);
}

}  // namespace
}  // namespace zelvanor
