#include "lib/time/time_scales.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "lib/support/constants.h"

namespace zelvanor {
namespace {

TEST(TimeScales, TtMinusUtcAgreesWithErfaOnEveryDaySince1961) {
    for (int mjd = 37300; mjd < 61041; ++mjd) {
        for (const double fraction : {0.0, 0.99999}) {
            int year = 0, month = 0, day = 0;
            double unused = 0, tai_minus_utc = 0;
            eraJd2cal(kMjdOffset, mjd, &year, &month, &day, &unused);
            eraDat(year, month, day, fraction, &tai_minus_utc);
            ASSERT_NEAR(tt_utc_difference(kMjdOffset + mjd + fraction), tai_minus_utc + 32.184, 1e-6) << mjd;
        }
    }
}

TEST(TimeScales, PredictedLeapSecondsFallBetweenHalfYearsAndFollowDeltaT) {
    for (double jd = year_to_jd(2030) + 0.5; jd < year_to_jd(2150); ++jd) {
        const double seconds = tt_utc_difference(std::floor(jd) + 0.5);
        ASSERT_NEAR(seconds, delta_t_model(jd), 0.9);
        if (seconds == tt_utc_difference(std::floor(jd) + 0.4999))
            continue;
        int year = 0, month = 0, day = 0;
        double fraction = 0;
        eraJd2cal(std::floor(jd), 0.5, &year, &month, &day, &fraction);
        ASSERT_TRUE(day == 1 && month % 6 == 1) << year << ' ' << month << ' ' << day;
    }
}

// TAI - UTC is Delta-T at the half-year's middle, midway between 0h of its first and of its last day, rounded
// to a whole second. Delta-T from the model's table, its last slope and 32.5 s per century squared past 2024;
// where it lies near a rounding boundary, half a day later would give one second more.
TEST(TimeScales, PredictedLeapSecondsRoundDeltaTAtTheMiddleOfTheHalfYear) {
    const struct {
        int year, month, day;
        double seconds;
    } cases[] = {
        {2021, 12, 15, 69.184},   // 2021 September 30, 12h: 69.2989 s
        {2323, 12, 15, 344.184},  // 2323 September 30, 12h: 344.6822 s; at October 1, 0h, 344.6847 s
        {2659, 5, 15, 1345.184},  // 2659 April 1, 0h: 1345.6814 s; at 12h, 1345.6870 s
        {2659, 6, 30, 1345.184},  // the last day of the half-year
        {2659, 7, 1, 1348.184},   // 2659 September 30, 12h: 1347.7178 s
    };
    for (const auto& c : cases) {
        double zero_point = 0, mjd = 0;
        eraCal2jd(c.year, c.month, c.day, &zero_point, &mjd);
        EXPECT_NEAR(tt_utc_difference(zero_point + mjd + 0.5), c.seconds, 1e-9) << c.year << '-' << c.month;
    }
}

TEST(TimeScales, TdbMinusTtAgreesWithErfa) {
    for (double jd = year_to_jd(1900); jd < year_to_jd(2100); jd += 37)
        ASSERT_NEAR(tdb_tt_difference(centuries_since_j2000(jd)), eraDtdb(jd, 0, 0, 0, 0, 0), 2e-5);
}

TEST(TimeScales, TtToUtcLooksBackAcrossALeapSecond) {
    const long double new_year_2017 = 2457754.5;
    double seconds = 0;
    const long double utc = tt_to_utc_jd(new_year_2017 + 30 / kSecondsPerDay, &seconds);
    EXPECT_NEAR(seconds, 68.184, 1e-9);
    EXPECT_NEAR(static_cast<double>(utc - new_year_2017) * kSecondsPerDay, -38.184, 1e-6);
}

TEST(TimeScales, CurrentJdFollowsTheSystemClock) {
    EXPECT_NEAR((current_jd() - 2440587.5) * kSecondsPerDay, static_cast<double>(std::time(nullptr)), 5);
}

TEST(TimeScales, AbsurdDatesGetAnAnswer) {
    for (const double jd : {-1e12, 1e12})
        EXPECT_GT(tt_utc_difference(jd), 1e9);
    EXPECT_EQ(tt_utc_difference(NAN), 0);
}

TEST(DeltaT, ModelGivesThePublishedValues) {
    const struct {
        double year, seconds, tolerance;
    } cases[] = {
        // Morrison and Stephenson 2004, then The Astronomical Almanac.
        {-1000, 25400, 100},
        {0, 10580, 10},
        {1000, 1570, 10},
        {1620, 124, 1e-6},
        {1901, -1.35, 1e-6},
        {2000, 63.83, 1e-6},
        {2024, 69.18, 1e-6},
        {2124, 69.18 - 5.5 + 32.5, 1e-6},  // the last slope, and a century of tidal slowing
    };
    for (const auto& c : cases)
        EXPECT_NEAR(delta_t_seconds(year_to_jd(c.year)), c.seconds, c.tolerance) << c.year;
}

TEST(DeltaT, InstalledPolynomialHoldsOnlyInItsYears) {
    set_delta_t_spec("nonsense;1900,2000:o1900,10,100,-4;1950,1960:7");
    EXPECT_NEAR(delta_t_model(year_to_jd(1950)), 10 + 50 - 1, 1e-9);
    EXPECT_NEAR(delta_t_model(year_to_jd(2000)), 63.83, 1e-9);
    set_delta_t_spec("");
    EXPECT_NEAR(delta_t_model(year_to_jd(1950)), 29.1, 1e-9);

    EXPECT_EQ(eval_piecewise_polynomial("2000,2200:1,2", 2100), 3);
    EXPECT_EQ(eval_piecewise_polynomial("2000,2200:1,2", 2200), std::nullopt);
}

}  // namespace
}  // namespace zelvanor
