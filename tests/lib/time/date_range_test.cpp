/*
 * Checks how two Julian dates are shortened into one range text and how a single one splits into
 * year, month and fractional day, including input that is no usable time.
 */
#include "lib/time/date_range.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/time/fractional_date.h"

namespace zelvanor {
namespace {

TEST(DateRange, RepeatsOnlyWhatDiffersAndMeasuresShortSpans) {
    // Julian days start at noon, so the .5 marks midnight.
    constexpr double kMarch3 = 2460737.5;  // 2025
    // Spans inside one day show their length: 0.05 day is 72.0 min. The last case covers three
    // days, yet reads 4-17 because ten dates were dropped in October 1582.
    const struct {
        double first, last;
        const char* text;
    } cases[] = {
        {kMarch3 + 0.5, kMarch3 + 0.5 + 5. / 86400, "2025 Mar. 3 (5.00 sec)"},
        {kMarch3 + 0.5, kMarch3 + 0.5 + 50. / 86400, "2025 Mar. 3 (50.0 sec)"},
        {kMarch3 + 0.5, kMarch3 + 0.55, "2025 Mar. 3 (72.0 min)"},
        {kMarch3 + 0.9, kMarch3 + 1.1, "2025 Mar. 3-4 (4.8 hr)"},
        {kMarch3, kMarch3 + 184, "2025 Mar. 3-Sept. 3"},
        {2460674.5, 2460677.5, "2024 Dec. 30-2025 Jan. 2"},
        {2299159.5, 2299162.5, "1582 Oct. 4-17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_date_range(c.first, c.last), c.text);
}

TEST(FractionalDate, GivesADateForAnyTime) {
    const FractionalDate sputnik = jd_to_date_with_fraction(2436116.31);  // Meeus, example 7.c
    EXPECT_EQ(sputnik.year, 1957);
    EXPECT_EQ(sputnik.month, 10);
    EXPECT_NEAR(sputnik.day, 4.81, 1e-9);
    // Input without a usable date must still return, and gives the year -4712.
    for (const double jd : {std::nan(""), 1e300, -1e300})
        EXPECT_EQ(jd_to_date_with_fraction(jd).year, -4712);
}

}  // namespace
}  // namespace zelvanor
