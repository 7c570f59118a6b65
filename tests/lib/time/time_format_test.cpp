/*
 * Formats fixed Julian dates under many flag combinations and compares the exact text, then checks
 * the splitting of a time into fields. Flags, calendar and number of decimals are combined into
 * one int, so a single argument selects the whole layout.
 */
#include "lib/time/time_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kJuly8 = 2460864.5;  // 2025, a Tuesday
constexpr double kSecond = 1 / kSecondsPerDay;
constexpr double kMorning = kJuly8 + (4 * 3600 + 5 * 60 + 6.75) * kSecond;

TEST(TimeFormat, FlagsChooseTheLayout) {
    // Digits are cut off unless kDateRounded is set: 6.75 s prints as 06, or as 07 when rounded.
    // The day fraction of kMorning is 0.1702, so the JD ends in .6 (from .6702) but the rounded
    // MJD in .2. Rounding carries through all fields, turning 23:59:59.9 on July 7 into midnight
    // of July 8. Times too large for a calendar date, and NaN, fall back to a plain JD.
    const struct {
        double jd;
        int flags;
        const char* text;
    } cases[] = {
        {kMorning, kFileDateFlags, " 8 Jul 2025  4:05:06"},
        {kMorning, kTypedDateFlags | kDateFormMinutes | date_decimals(1), "2025 Jul  8  4:05.1"},
        {kMorning, kPaddedDateFlags | kDateFormHours | date_decimals(2), "2025 Jul 08 04.08"},
        {kMorning, kNumericDateFlags | date_decimals(2), "2025 07 08 04:05:06.75"},
        {kMorning, kNumericDateFlags | kDateNoBlanks | kDateNoColons | kDateTwoDigitYear, "250708040506"},
        {kMorning, kDateFormDays | date_decimals(3), " 8.170 Jul 2025"},
        {kMorning, kDateFormDays | kDateYearFirst | kDateDayOfYear | date_decimals(1), "2025 189.1"},
        {kMorning, kDateTimeOnly | kDateRounded | kDateWeekdayLast, " 4:05:07 Tue"},
        {kMorning, kDateFormDays | kDateNoYear | kDateWeekdayFirst, "Tue  8 Jul"},
        {kMorning, kDateFormDecimalYear | date_decimals(2), "2025.51"},
        {kMorning, kDateFormJd | date_decimals(1), "JD 2460864.6"},
        {kMorning, kDateFormMjd | date_decimals(1) | kDateRounded, "MJD 60864.2"},
        {kJuly8 - 0.1 * kSecond, kPaddedDateFlags, "2025 Jul 07 23:59:59"},
        {kJuly8 - 0.1 * kSecond, kPaddedDateFlags | kDateRounded, "2025 Jul 08 00:00:00"},
        {1842713.0, kPaddedDateFlags | kDateFormDays, "0333 Jan 27"},
        {2460560.0, kHebrewCalendar | kDateFormDays, " 3 13 5784"},  // month 13 has no name
        {1e300, kTypedDateFlags, "JD 1e+300"},
        {2e9, kTypedDateFlags, "JD 2000000000"},
        {NAN, kTypedDateFlags, "JD nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_time_text(c.jd, c.flags), c.text) << std::hex << c.flags;
}

TEST(TimeFormat, ExactDayFractionsSurviveTheRoundingOfADoubleJd) {
    // A double near this JD has steps of about 4.7e-10 day, so the stored time can lie just below
    // the intended millionth. Plain truncation would then print one unit less. The step of 997
    // samples about a thousand fractions across the day.
    for (int units = 0; units < 1000000; units += 997)
        ASSERT_EQ(
            format_time_text(kJuly8 + units * 1e-6, kNumericDateFlags | kDateFormDays | date_decimals(6)),
            format_text("2025 07 08.%06d", units));
}

TEST(TimeFormat, SplitsATimeIntoFields) {
    // The Julian calendar is 13 days behind in 2025, so July 8 becomes June 25; the time of day is
    // unaffected.
    const DateTime time = day_to_date_time(kMorning, kJulianCalendar);
    EXPECT_EQ(std::tuple(time.year, time.month, time.day, time.hour, time.minute),
              std::tuple(2025, 6, 25, 4, 5));
    // One step of a double JD is about 4e-5 s here, so a much tighter tolerance could fail on the
    // input alone.
    EXPECT_NEAR(static_cast<double>(time.second), 6.75, 1e-4);
}

}  // namespace
}  // namespace zelvanor
