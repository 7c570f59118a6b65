/*
 * Compares computed satellite positions with facts obtained another way: the rotation models of
 * the moons, mean orbital elements, and a printed example. Jupiter's moons come out in the
 * ecliptic of date and have to be precessed to J2000 before the comparison, whereas Saturn's are
 * used directly in J2000 ecliptic axes. Velocities, orbits and sky offsets are then derived from
 * the positions alone. A last test checks the brightness law at phase angles where its value can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include "lib/bodies/body_numbers.h"
#include "lib/bodies/galilean_satellites.h"
#include "lib/bodies/phase_function.h"
#include "lib/bodies/planet_cache.h"
#include "lib/bodies/saturn_satellites.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/frames/rotation_model.h"
#include "lib/orbits/elements.h"

namespace zelvanor {
namespace {

// Row 2 of the orientation matrix is the pole in J2000 equatorial axes, so it needs this rotation
// before it can be compared with ecliptic vectors.
Vec3 ecliptic_pole(int body, double jd) {
    return equatorial_to_ecliptic_j2000(planet_orientation_matrix(body, 0, jd).matrix[2]);
}

// Scales both vectors to unit length first, so positions and unnormalised cross products can be
// passed; the clamp keeps rounding just above 1 from giving NaN.
double degrees_between(const Vec3& a, const Vec3& b) {
    return acos_clamped(vec3_dot(unit_vector(a), unit_vector(b))) * kDegreesPerRadian;
}

TEST(GalileanSatellites, KeepThePrimeMeridiansOfTheirRotationModelsTowardJupiter) {
    const double distances[] = {421800, 671100, 1070400, 1882700};  // km
    for (double jd = 2440000; jd < 2470000; jd += 2999.3) {
        const Matrix3 to_j2000 = ecliptic_precession_matrix(jd_to_year(jd), 2000);
        const GalileanPositions positions =
            galilean_satellite_positions(jd, kAllGalileanSatellites | kJupiterPoleDirection);
        EXPECT_LT(degrees_between(matrix3_apply(to_j2000, positions.pole), ecliptic_pole(kJupiter, jd)),
                  0.02);
        // Relies on the body numbers from kIo upward running in the same order as the satellites
        // array.
        for (int i = 0; i < 4; ++i) {
            const Vec3 position =
                ecliptic_to_equatorial_j2000(matrix3_apply(to_j2000, positions.satellites[i]));
            // Row 0 is the direction of the prime meridian, and the negated position points from
            // the moon back to Jupiter.
            EXPECT_LT(degrees_between(planet_orientation_matrix(kIo + i, 0, jd).matrix[0], -position), 3.5)
                << i;
            // Positions are in Jupiter radii: a length of 5.9 times 71492 gives 421,803 km, a
            // ratio of 1.000 for the first moon.
            EXPECT_NEAR(vec3_length(position) * 71492 / distances[i], 1, 0.012) << i;
        }
    }
}

TEST(GalileanSatellites, OnlyTheSelectedOnesAreComputed) {
    // The mask 2 sets bit 1, which selects index 1; the other moons and the unrequested pole must
    // stay zero vectors.
    const GalileanPositions europa = galilean_satellite_positions(kJ2000, 2);
    EXPECT_EQ(europa.satellites,
              (std::array<Vec3, 4>{Vec3{}, galilean_satellite_positions(kJ2000).satellites[1]}));
    EXPECT_EQ(europa.pole, Vec3{});
}

TEST(SaturnSatellites, MoveOnTheirKnownOrbitsUnderSaturnsGravity) {
    // The gravity constant is in cubic AU per square day, to match positions in AU and times in
    // days. The step is a power of two, so adding it to a Julian date is exact.
    constexpr double kSaturnGm = 8.4597e-8, kStep = 1. / 1024;
    // JPL's mean elements: km, and degrees from Saturn's equator (Phoebe: from the ecliptic) with the
    // range that precession gives.
    const struct {
        double axis, ecc, tilt, tilt_range;
    } orbits[] = {{186000, 0.020, 1.57, 0.05}, {238400, 0.005, 0, 0.06},    {295000, 0.001, 1.09, 0.05},
                  {377700, 0.002, 0, 0.06},    {527200, 0.001, 0.33, 0.06}, {1221900, 0.029, 0.35, 0.1},
                  {1481500, 0.105, 0.9, 0.5},  {3561700, 0.028, 15.5, 0.5}, {12929400, 0.164, 173, 1}};
    for (int i = 0; i < 9; ++i) {
        for (double jd = 2447000; jd < 2462000; jd += 1499.7) {
            const auto at = [&](double time) {
                return saturn_satellite_position(time, static_cast<SaturnSatellite>(i));
            };
            // The central difference over about 84 seconds to either side cancels the error that
            // is linear in the step.
            const StateVector state{at(jd), (at(jd + kStep) - at(jd - kStep)) / (2 * kStep)};
            const ElementsRecord orbit = osculating_elements(state, jd, kSaturnGm);
            const bool is_hyperion = i == static_cast<int>(SaturnSatellite::kHyperion);
            const Vec3 pole =
                i == static_cast<int>(SaturnSatellite::kPhoebe) ? Vec3{0, 0, 1} : ecliptic_pole(kSaturn, jd);
            EXPECT_NEAR(orbit.major_axis * kKmPerAu / orbits[i].axis, 1, 0.01) << i;
            EXPECT_NEAR(orbit.ecc, orbits[i].ecc, is_hyperion ? 0.035 : 0.007) << i;
            // Position cross velocity is the normal of the orbit, so its angle from the pole is
            // the tilt; 173 degrees means a retrograde orbit.
            EXPECT_NEAR(degrees_between(vec3_cross(state.position, state.velocity), pole), orbits[i].tilt,
                        orbits[i].tilt_range)
                << i;
        }
    }
}

TEST(SaturnSatellites, AppearWhereThePublishedExampleHasThem) {
    // Meeus, example 46.a: radii of 60,330 km from Saturn, westward along its equator and northward.
    constexpr double kJd = 2451439.50074;
    // Titan misses by 0.0163 radii (982 km); with Rhea's tilt and longitude terms, 0.3469 and 0.0867097, in
    // place of its own it would miss by 0.0273 (1,644 km), and with Rhea's tilt alone by 0.0274. The bound
    // lies 0.0037 above the first and 0.0073 below the others; most of the first is the 0.1-0.3 % by which
    // every satellite's distance here exceeds the example's.
    constexpr double kTitanMiss = 0.02;
    const std::pair<double, double> places[] = {{3.102, -0.204},   {3.823, 0.318},   {4.027, -1.061},
                                                {-5.365, -1.148},  {-0.972, -3.136}, {14.568, 4.738},
                                                {-18.001, -5.328}, {-48.760, 4.137}};
    // The line of sight runs from the Earth to Saturn, in AU.
    const Vec3 sight = get_cached_planet_position(kSaturn, kJd) - earth_moon_posn(kJd).earth;
    // Looking along the sight with the pole up, sight cross pole points right, which is west on
    // the sky.
    const Vec3 west = unit_vector(vec3_cross(sight, ecliptic_pole(kSaturn, kJd)));
    const Vec3 north = unit_vector(vec3_cross(west, sight));
    for (int i = 0; i < std::ssize(places); ++i) {
        // The moons are taken one light time earlier: at about 173 AU per day, 9 AU would be 0.052
        // days.
        const Vec3 offset = saturn_satellite_position(kJd - vec3_length(sight) / kSpeedOfLight,
                                                      static_cast<SaturnSatellite>(i)) *
                            (kKmPerAu / 60330);
        // The tolerance grows with the distance from Saturn. Titan, some 20 radii out, is allowed
        // about 0.06 on each axis, too loose to notice a miss of 0.0273, hence its separate bound
        // below.
        const double tolerance = 0.003 * vec3_length(offset);
        const double west_miss = vec3_dot(offset, west) - places[i].first;
        const double north_miss = vec3_dot(offset, north) - places[i].second;
        EXPECT_NEAR(west_miss, 0, tolerance) << i;
        EXPECT_NEAR(north_miss, 0, tolerance) << i;
        if (i == static_cast<int>(SaturnSatellite::kTitan)) {
            EXPECT_LT(std::hypot(west_miss, north_miss), kTitanMiss);
        }
    }
}

TEST(PhaseFunction, FollowsTheHgLaw) {
    EXPECT_NEAR(hg_phase_magnitude(0, 0.15), 0, 1e-5);
    // At a right angle tan(alpha / 2) is 1, and each basis function is exp(-A).
    EXPECT_NEAR(hg_phase_magnitude(kHalfPi, 0), 2.5 * 3.33 / std::log(10), 1e-8);
    // By the two-function law, 0.85 * 0.328 + 0.15 * 0.798 is 0.398, and -2.5 log10 of that is
    // 1.00.
    EXPECT_NEAR(hg_phase_magnitude(20 * kRadiansPerDegree, 0.15), 1.00, 0.01);
}

}  // namespace
}  // namespace zelvanor
