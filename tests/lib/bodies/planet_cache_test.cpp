/*
 * Checks the positions and velocities of the planets, the Earth and the Moon, and the cache that
 * keeps them. Accuracy is judged against ERFA, and the cache against direct computation and a
 * count of the positions computed. Further tests move or remove the ephemeris file, or ask for
 * dates it does not cover, to see the approximate series take over and the messages that go with
 * it. They rely on the harness to put files, settings, cache and count back before the next test.
 */
#include "lib/bodies/planet_cache.h"

#include <erfa.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/bodies/planet_series.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The cache answers in ecliptic coordinates and ERFA in equatorial ones, so the first are turned
// before the comparison.
double distance_from_equatorial(const Vec3& ecliptic, const double (&equatorial)[3]) {
    return vec3_length(ecliptic_to_equatorial_j2000(ecliptic) -
                       Vec3{equatorial[0], equatorial[1], equatorial[2]});
}

TEST(PlanetCache, EarthMoonAndBarycentreAgreeWithErfa) {
    for (double jd = year_to_jd(1961); jd < year_to_jd(2060); jd += 3001.7) {
        double earth[2][3], barycentric[2][3], moon[2][3];
        eraEpv00(jd, 0, earth, barycentric);
        eraMoon98(jd, 0, moon);
        const EarthAndMoon position = earth_moon_posn(jd);
        EXPECT_LT(distance_from_equatorial(position.earth, earth[0]), 12 / kKmPerAu);
        EXPECT_LT(distance_from_equatorial(earth_moon_vel(jd).earth, earth[1]), 3e-9);
        EXPECT_LT(distance_from_equatorial(position.moon - position.earth, moon[0]), 35 / kKmPerAu);
        // Both velocities are relative to the Sun, so their difference is the Earth's velocity
        // relative to the barycentre, ERFA's second result.
        EXPECT_LT(distance_from_equatorial(get_cached_planet_velocity(kHeliocentricEarth, jd) -
                                               get_cached_planet_velocity(kSolarSystemBarycentre, jd),
                                           barycentric[1]),
                  3e-9);
        EXPECT_EQ(get_cached_planet_position(kHeliocentricMoon, jd), position.moon);
    }
    EXPECT_EQ(describe_ephemeris(), "\nUsing DE405/LE405; covers years 1959.9 to 2060.1\n");
    EXPECT_THAT(shown_messages(), ElementsAre());
}

TEST(PlanetCache, ComputesEachAnswerOnceWhateverTheOrder) {
    constexpr int kBodies[] = {1, 10, 12, 1001, 1010, 1012, 5};
    constexpr int kTimes = 500;
    // Each stride visits all 500 times once, as none shares a factor with 500: forwards, in jumps
    // of 7, and backwards, since steps of 499 modulo 500 are steps of -1.
    for (const int stride : {1, 7, kTimes - 1}) {
        for (int i = 0; i < kTimes; ++i) {
            const double jd = kJ2000 + i * stride % kTimes;
            for (const int body : kBodies)
                ASSERT_EQ(get_cached_planet_position(body, jd), compute_planet_position(body, jd));
        }
    }
    EXPECT_EQ(get_cached_planet_position(kSun, kJ2000), Vec3{});
    // The loops ask 3 * 500 * 7 = 10500 times, yet only 3500 positions are computed. Neither the
    // Sun nor the direct calls of compute_planet_position add to the count, which has to start at
    // 0 for this test.
    EXPECT_EQ(planet_positions_computed(), kTimes * std::ssize(kBodies));
}

TEST(PlanetCache, GivesAllPlanetsTogetherExactlyAsItGivesEach) {
    for (double jd = year_to_jd(1955); jd < year_to_jd(1970); jd += 13.25) {  // from outside the ephemeris
        // All bits are set, to ask for every body; the answers are stored from Mercury on.
        const PlanetPositions positions = get_cached_planet_positions(~0U, jd);
        for (int body = kMercury; body <= kMoon; ++body)
            ASSERT_EQ(positions[body - kMercury], compute_planet_position(body, jd)) << body << ' ' << jd;
    }
}

TEST(PlanetCache, StartsAfreshInsteadOfGrowingWithoutEnd) {
    constexpr int kTimes = 300000;
    const auto computed_for_times = [](int first, int last) {
        const std::int64_t before = planet_positions_computed();
        for (int i = first; i < last; ++i)
            get_cached_planet_position(kPluto, kJ2000 + i * 0.01);
        return planet_positions_computed() - before;
    };
    // All these times differ, so each needs a computation. A difference below their number shows
    // that the count went back when the cache was emptied on the way.
    EXPECT_LT(computed_for_times(0, kTimes), kTimes);
    // The latest 30000 are still held, while the first ten, asked for next, are gone and have to
    // be computed again.
    EXPECT_EQ(computed_for_times(kTimes - 30000, kTimes), 0);
    EXPECT_EQ(computed_for_times(0, 10), 10);
    EXPECT_EQ(get_cached_planet_position(kPluto, kJ2000), compute_planet_position(kPluto, kJ2000));
}

TEST(PlanetSource, OutsideTheEphemerisTheSeriesAnswerWithOneMessage) {
    for (const double jd : {year_to_jd(1900), year_to_jd(2100)}) {
        double mars[2][3];
        eraPlan94(jd, 0, kMars, mars);
        EXPECT_LT(distance_from_equatorial(get_cached_planet_position(kMars, jd), mars[0]), 0.02);
        EXPECT_LT(distance_from_equatorial(get_cached_planet_velocity(kMars, jd), mars[1]), 3e-4);
    }
    // Four lookups, before and after the span of the file, share a single message.
    EXPECT_THAT(shown_messages(), ElementsAre(HasSubstr("DE-405")));
}

TEST(PlanetSource, LooksForTheEphemerisAgainAfterARelease) {
    // No setting names the new place, so the file counts as absent, and the series must answer
    // exactly as when called directly.
    ASSERT_EQ(std::rename("linux_p1960p2060.405", "elsewhere.405"), 0);
    EXPECT_EQ(get_ephemeris_span().version, 0);
    EXPECT_EQ(describe_ephemeris(), get_text(2056));
    EXPECT_EQ(get_cached_planet_position(kJupiter, kJ2000), planet_low_precision(kJupiter, 0));
    EXPECT_THAT(shown_messages(), ElementsAre(get_text(2029)));

    set_setting("JPL_FILENAME", "elsewhere.405");
    // The setting has to be in place before the release, after which the next question searches
    // for the file again.
    release_planet_cache();
    EXPECT_EQ(get_ephemeris_span().first_jd, 2436912);
    EXPECT_NE(get_cached_planet_position(kJupiter, kJ2000), planet_low_precision(kJupiter, 0));
}

TEST(PlanetSource, NeedsTheListOfEphemeridesUnlessOneIsNamed) {
    ASSERT_EQ(std::remove("jpl_eph.txt"), 0);
    // The lookup ends the program, so it runs in a child process; this one keeps its state and can
    // go on with the file named outright.
    EXPECT_EXIT(get_cached_planet_position(kJupiter, kJ2000), testing::ExitedWithCode(255),
                "Error opening .*jpl_eph.txt");
    set_setting("JPL_FILENAME", "linux_p1960p2060.405");
    EXPECT_EQ(get_ephemeris_span().first_jd, 2436912);
    EXPECT_THAT(shown_messages(), ElementsAre());
}

TEST(PlanetSeries, StayNearDe405) {
    // Indexed by body, so entry 0 only fills the place before Mercury, where the loop starts. The
    // Moon's limit of 2e-5 is about 3000 km.
    constexpr double kLimits[] = {0, 0.01, 0.003, 0.0003, 0.015, 0.03, 0.1, 0.1, 0.06, 0.6, 2e-5};  // AU
    for (int body = kMercury; body <= kMoon; ++body) {
        double worst = 0;
        for (double jd = year_to_jd(1960); jd < year_to_jd(2060); jd += 50.3)
            worst = std::max(worst, vec3_length(planet_low_precision(body, centuries_since_j2000(jd)) -
                                                get_cached_planet_position(body, jd)));
        EXPECT_LT(worst, kLimits[body]) << body;
    }
}

}  // namespace
}  // namespace zelvanor
