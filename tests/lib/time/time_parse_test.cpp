/*
 * Feeds date texts to the parser and compares the resulting Julian date, the status or the date
 * written back by the formatter. The parser gets a default time, which fills in what the text
 * omits and is returned when the text is refused, and flags that settle the order of ambiguous
 * fields. The last two tests tie parser and formatter together, through a round trip and through
 * the month names they share.
 */
#include "lib/time/time_parse.h"

#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "lib/time/month_names.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

constexpr double kDefault = 2460380.75;  // 2024 March 11, a Monday, at 6h
constexpr double kJuly28 = 2460884.5;    // 2025

// Formatting the result makes expectations readable, but cuts fractions of a second; tests that
// need the exact time compare the Julian date themselves.
std::string reading_of(std::string_view text, int flags) {
    const ParsedTime time = parse_time_text(kDefault, text, flags);
    return time.ok() ? format_time_text(time.jd, kNumericDateFlags) : "refused";
}

TEST(TimeParse, ReadsOneDayInManySpellings) {
    // None of these depends on the field order in the flags, since 28 cannot be a month, so both
    // flag sets must agree. Days may run past their month: June 58 is July 28. Day 209 is 181 days
    // to the end of June plus 28, and gps 23771 is week 2377, day 1.
    for (const char* text : {"2025 7 28",      "2025-07-28",      "7/28/2025",         "28.7.2025",
                             "28 jul 2025",    "JUL 28, 2025",    "  2025  July  28 ", "28Jul2025",
                             "28-Jul-2025",    "2025 209",        "20250728",          "250728",
                             "2460884.5",      "jd 2460884.5",    "J2460884.5",        "mjd60884",
                             "gps 23771",      "unix 1753660800", "2025 jun 58",       "AD 2025 jul 28",
                             "2025 jul 21 +1w"}) {
        for (const int flags : {kTypedDateFlags, kFileDateFlags}) {
            const ParsedTime time = parse_time_text(kDefault, text, flags);
            EXPECT_TRUE(time.ok()) << text;
            EXPECT_EQ(time.jd, kJuly28) << text;
        }
    }
}

TEST(TimeParse, FillsGapsFromTheDefaultAndTheFlags) {
    // Flags decide only what the text leaves open: 5/7/2025 is 5 July with the file flags and May
    // 7 with the typed ones, but in 5.5/7/2025 the fraction marks the day. Likewise a month name
    // fixes the order in "3 apr 5" and "apr 3 5". A leading zero makes "060" a day of the year,
    // February 29 in 2024.
    const struct {
        // Omitted larger units come from the default, so "jul 1999" keeps day 11 and ":20:30"
        // keeps hour 6, but a named date without a time starts at 0h. A weekday means the nearest
        // one: from Monday March 11, "thu" goes forward to the 14th and "fri" back to the 8th.
        // "2000.5" adds half of 365.25 days to January 1, which gives July 1, 15h.
        const char* text;
        int flags;
        // Years are astronomical in the reading, so 44 BC appears as -043.
        const char* reading;
    } cases[] = {
        {"5/7/2025", kFileDateFlags, "2025 07 05 00:00:00"},
        {"5/7/2025", kTypedDateFlags, "2025 05 07 00:00:00"},
        {"5.5/7/2025", kTypedDateFlags, "2025 07 05 12:00:00"},
        {"2025-07-05T12:34:56Z", kFileDateFlags, "2025 07 05 12:34:56"},
        {"3 4 5", kFileDateFlags, "0005 04 03 00:00:00"},
        {"3 4 5", kTypedDateFlags, "0003 04 05 00:00:00"},
        {"3 apr 5", kTypedDateFlags, "0003 04 05 00:00:00"},
        {"apr 3 5", kTypedDateFlags, "0005 04 03 00:00:00"},
        {"25 4 5", kTypedDateFlags | kDateTwoDigitYear, "2025 04 05 00:00:00"},
        {"1 jan 44 bc", kTypedDateFlags, "-043 01 01 00:00:00"},
        {"-43/3/15", kTypedDateFlags, "-043 03 15 00:00:00"},
        {"5 7", kFileDateFlags, "2024 07 05 00:00:00"},
        {"jul 4.25", kFileDateFlags, "2024 07 04 06:00:00"},
        {"jul 1999", kFileDateFlags, "1999 07 11 00:00:00"},
        {"dec", kFileDateFlags, "2024 12 11 00:00:00"},
        {"thu", kFileDateFlags, "2024 03 14 00:00:00"},
        {"fri 9:15", kFileDateFlags, "2024 03 08 09:15:00"},
        {"20.5", kFileDateFlags, "2024 03 20 12:00:00"},
        {"060", kFileDateFlags, "2024 02 29 00:00:00"},
        {"1990", kFileDateFlags, "1990 01 01 00:00:00"},
        {"2000.5", kFileDateFlags, "2000 07 01 15:00:00"},
        {"y 2000.5", kFileDateFlags, "2000 07 01 15:00:00"},
        {"12:10 am", kFileDateFlags, "2024 03 11 00:10:00"},
        {"1:30.5 P.M.", kFileDateFlags, "2024 03 11 13:30:30"},
        {":20:30", kFileDateFlags, "2024 03 11 06:20:30"},
        {"+0", kFileDateFlags, "2024 03 11 06:00:00"},
        {"-2.5d", kFileDateFlags, "2024 03 08 18:00:00"},
        {"2025 jul 28 +3 h -30 m", kTypedDateFlags, "2025 07 28 02:30:00"},
        {"5785 1 1", kHebrewCalendar, "2024 10 03 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reading_of(c.text, c.flags), c.reading) << c.text;
    // The clock moves on between the two calls, hence a tolerance of 1e-4 day, about 9 seconds.
    EXPECT_NEAR(parse_time_text(kDefault, "now +1d", kTypedDateFlags).jd, current_jd() + 1, 1e-4);
}

TEST(TimeParse, PhaseSuffixFindsTheNearestSuchPhase) {
    // The nearest phase may lie on either side of the date: from 2025 July 28 the full moon of
    // August 9 is closer than the one in July. An offset is applied after the search, so "nm +1d"
    // is the new moon of March 10 plus a day.
    const struct {
        const char* text;
        const char* phase;
    } cases[] = {
        // Meeus, Astronomical Algorithms, examples 49.a and 49.b; then the US Naval Observatory.
        {"1977 feb 10 nm", "1977 feb 18 3:37:42"},
        {"2044 jan 30 3q", "2044 jan 21 23:48:17"},
        {"2025 jul 28 fm", "2025 aug 9 7:56"},
        {"1q", "2024 mar 17 4:12"},
        {"nm +1d", "2024 mar 11 9:01"},
    };
    for (const auto& c : cases) {
        const ParsedTime time = parse_time_text(kDefault, c.text, kTypedDateFlags);
        EXPECT_EQ(time.status, TimeTextStatus::kAbsolute) << c.text;
        // The expected text holds a complete date, so the default of 0 has no influence. Four
        // minutes of error are allowed.
        EXPECT_NEAR(time.jd, parse_time_text(0, c.phase, kTypedDateFlags).jd, 4 / kMinutesPerDay) << c.text;
    }
}

TEST(TimeParse, ARefusedTextGivesTheDefaultAndItsReason) {
    // A valid suffix does not rescue an unknown word, as "xyzzy +1d" and "xyzzy fm" show.
    // Separators must be consistent, so "2025/7 28" fails. "2025 20 20" has the right form but no
    // possible month, and therefore gets a different reason.
    const struct {
        std::string text;
        TimeTextStatus status;
    } cases[] = {
        {" ", TimeTextStatus::kBadLength},
        {std::string(80, '1'), TimeTextStatus::kBadLength},
        {"xyzzy +1d", TimeTextStatus::kUnknownWord},
        {"xyzzy fm", TimeTextStatus::kUnknownWord},
        {"123456789", TimeTextStatus::kUnknownWord},
        {"2025/", TimeTextStatus::kMisplacedSeparator},
        {"2025/7 28", TimeTextStatus::kMisplacedSeparator},
        {"2025-07-28/12:00", TimeTextStatus::kMisplacedSeparator},
        {"2025 xyz 28", TimeTextStatus::kBadSecondField},
        {"2025 20 20", TimeTextStatus::kNoSuchDate},
        {"20251301", TimeTextStatus::kNoSuchDate},
        {"2025-13-05T12:34:56", TimeTextStatus::kNoSuchDate},
        {"99999999999999999999 1 1", TimeTextStatus::kNoSuchDate},
    };
    for (const auto& c : cases) {
        const ParsedTime time = parse_time_text(kDefault, c.text, kTypedDateFlags);
        EXPECT_EQ(time.status, c.status) << c.text;
        // A caller that ignores the status gets its own default back, not a half-parsed date.
        EXPECT_EQ(time.jd, kDefault) << c.text;
    }
}

TEST(TimeParse, ReadsBackWhatTheFormatterWrites) {
    for (const int flags : {kFileDateFlags, kTypedDateFlags, kNumericDateFlags,
                            kTypedDateFlags | kDateFormDays, kTypedDateFlags | kDateFormMjd}) {
        // The fractional step changes the time of day at each turn, so the roughly one hundred
        // dates also differ in their hours and seconds.
        for (double jd = 1800000.123; jd < 2600000; jd += 7919.377) {
            const std::string text = format_time_text(jd, flags | date_decimals(9));
            // The same flags must go to both sides or day and month could swap. In the day
            // formats, cutting at nine decimals loses up to 1e-9 day and the double itself adds
            // about half of that, which the tolerance covers.
            ASSERT_NEAR(parse_time_text(0, text, flags).jd, jd, 2e-9) << text;
        }
    }
}

TEST(TimeParse, KnowsTheInstalledMonthNamesAndTheEnglishOnes) {
    // Month names are shared by the whole process and hold until they are set again.
    set_month_name(3, "Мар");
    set_month_name(5, "Май");
    // The word has the first two letters of both installed names, but a match needs the third as
    // well.
    EXPECT_EQ(reading_of("9мак2025", kFileDateFlags), "refused");
    EXPECT_EQ(reading_of("9май2025", kFileDateFlags), "2025 05 09 00:00:00");
    EXPECT_EQ(reading_of("9 May 2025", kFileDateFlags), "2025 05 09 00:00:00");
    EXPECT_EQ(format_time_text(kDefault, kDateFormDays), "11 Мар 2024");
    // The English names must be restored for later tests. The checks above use EXPECT so that a
    // failure still reaches these lines; an ASSERT would return before them.
    set_month_name(3, "Mar");
    set_month_name(5, "May");
}

}  // namespace
}  // namespace zelvanor
