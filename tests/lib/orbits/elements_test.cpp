/*
 * Checks orbital elements against a printed example, the laws of two-body motion and the planet
 * positions of ERFA. Most tests build an orbit with its perihelion at time 0, turn it into a state
 * vector, and turn that state back into elements. The round trip compares positions and velocities
 * and not angles, because a circular orbit has no perihelion direction and an uninclined one has
 * no node. Kepler's equation is tested by itself first, since positions at a given time rest on
 * it.
 */
#include "lib/orbits/elements.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/orbits/kepler.h"
#include "lib/orbits/planet_elements.h"
#include "tests/lib/orbits/orbit_fixtures.h"

namespace zelvanor {
namespace {

// Takes the worse of the two relative errors, each scaled by the length in b, so b must be the
// reference state and must have a nonzero position and velocity.
double relative_difference(const StateVector& a, const StateVector& b) {
    return std::max(vec3_length(a.position - b.position) / vec3_length(b.position),
                    vec3_length(a.velocity - b.velocity) / vec3_length(b.velocity));
}

// The mean anomaly is computed from a chosen anomaly, so the right answer is known without a
// second solver. Near e = 1 the two terms almost cancel: with e = 1 - 1e-7 and anomaly 1e-4 they
// leave about 1e-11. They are therefore subtracted in long double, or the input itself would carry
// the error.
TEST(Kepler, RecoversTheAnomalyAtEveryEccentricity) {
    for (const double ecc : {0., 0.3, 0.899, 0.9, 0.99, 1 - 1e-7, 1 + 1e-7, 1.005, 1.2, 30., 1e6}) {
        for (const long double anomaly : {0.L, 1e-4L, -0.01L, 0.7L, -2.L, 3.14L, 20.L}) {
            const long double mean =
                ecc < 1 ? anomaly - ecc * std::sin(anomaly) : ecc * std::sinh(anomaly) - anomaly;
            EXPECT_NEAR(solve_kepler_equation(ecc, mean), anomaly, 1e-12) << ecc;
        }
    }
}

// NaN fails every comparison, so a loop waiting for convergence might never end. The solver has to
// return at all, and has to return NaN.
TEST(Kepler, ReturnsForNumbersThatAreNotFinite) {
    for (const double ecc : {0.5, 0.95, 2., double{NAN}})
        for (const double mean : {NAN, INFINITY})
            EXPECT_TRUE(std::isnan(solve_kepler_equation(ecc, mean)));
}

TEST(Elements, MatchATextbookExample) {
    // Curtis, Orbital Mechanics for Engineering Students, example 4.3 (km and km/s).
    const ElementsRecord orbit =
        osculating_elements({{-6045, -3490, 2500}, {-3.457, 6.618, 2.533}}, 0, 398600);
    EXPECT_NEAR(orbit.ecc, 0.1712, 1e-4);
    EXPECT_NEAR(orbit.q, 7284, 1);
    // Agrees with the two values above: q / (1 - e) = 7284 / 0.8288, about 8789, within the
    // tolerance of 1.
    EXPECT_NEAR(orbit.major_axis, 8788, 1);
    EXPECT_NEAR(orbit.incl * kDegreesPerRadian, 153.2, 0.1);
    // The book gives 255.3 degrees; the code is expected to return the same direction as a
    // negative angle, -104.7.
    EXPECT_NEAR(orbit.asc_node * kDegreesPerRadian, 255.3 - 360, 0.1);
    EXPECT_NEAR(orbit.arg_per * kDegreesPerRadian, 20.07, 0.01);
    // The state belongs to time 0, and position · velocity is about +4133, so the body is moving
    // outward and passed perihelion earlier.
    EXPECT_LT(orbit.perih_time, 0);
}

// Tests a state without using the inverse conversion: its energy must fit the orbit, and its
// velocity must be the rate at which the position changes.
void expect_two_body_motion(const ElementsRecord& orbit, double time) {
    const StateVector state = elements_to_state_at_time(orbit, time);
    const double potential = kSolarGm / vec3_length(state.position);
    // The energy is -GM / (2a) with a = q / (1 - e). Written with q and e it needs no infinite
    // axis: a parabola gives 0, and e = 5 with q = 0.8 gives +2.5 GM.
    EXPECT_NEAR(vec3_dot(state.velocity, state.velocity) / 2 - potential,
                kSolarGm * (orbit.ecc - 1) / (2 * orbit.q), 1e-12 * potential * (1 + std::fabs(time)));
    // A central difference over 2e-3 days. The errors of first order in the step cancel, which is
    // why a tolerance of 1e-7 can be met.
    const Vec3 travelled =
        elements_to_position_at_time(orbit, time + 1e-3) - elements_to_position_at_time(orbit, time - 1e-3);
    EXPECT_LT(vec3_length(travelled / 2e-3 - state.velocity), 1e-7 * vec3_length(state.velocity));
}

void expect_round_trip(const ElementsRecord& orbit, double time) {
    const StateVector state = elements_to_state_at_time(orbit, time);
    ElementsRecord found = osculating_elements(state, time, kSolarGm);
    EXPECT_LT(relative_difference(elements_to_state_at_time(found, time), state), 1e-11);
    // Compares at a date other than the one the elements were derived from, so an error in the
    // period or the perihelion time shows up as displacement. The tolerance is looser because such
    // errors grow with the interval.
    EXPECT_LT(relative_difference(elements_to_state_at_time(found, 55), elements_to_state_at_time(orbit, 55)),
              1e-9);
    finish_orbit_elements(found, kSolarGm);  // now from q, e and the angles alone
    EXPECT_LT(relative_difference(elements_to_state_at_time(found, time), state), 1e-11);
}

TEST(Elements, EveryConicAndInclinationSurvivesTheRoundTrip) {
    // Includes the degenerate cases: no perihelion direction at e = 0, no node at 0 and 180
    // degrees. With e = 1 ± 1e-9 the axis is 8e8, so formulas that go through it lose digits.
    for (const double ecc : {0., 0.5, 0.95, 1 - 1e-9, 1., 1 + 1e-9, 5.})
        for (const double incl : {0., 23., 90., 180.})
            for (const double time : {-3000., -0.5, 0., 140.}) {
                // Prints e - 1, since the stream's default six digits would show 1 - 1e-9 as plain
                // 1.
                SCOPED_TRACE(testing::Message() << "e-1 " << ecc - 1 << " i " << incl << " t " << time);
                const ElementsRecord orbit = make_test_orbit(0.8, ecc, incl, 200, 60);
                expect_two_body_motion(orbit, time);
                expect_round_trip(orbit, time);
            }
}

// At 1e4 days either side of perihelion the body is about 51 from the Sun, over ten thousand times
// its perihelion distance of 0.005.
TEST(Elements, SungrazingParabolaIsSymmetricAboutPerihelion) {
    const ElementsRecord orbit = make_test_orbit(0.005, 1, 144, 0, 80);
    EXPECT_NEAR(vec3_length(elements_to_position_at_time(orbit, -1e4)),
                vec3_length(elements_to_position_at_time(orbit, 1e4)), 1e-12);
}

TEST(Elements, HyperbolaFromAStateHasTheReversedSigns) {
    const ElementsRecord given = make_test_orbit(1, 2, 30, 40, 50);
    const ElementsRecord found = osculating_elements(elements_to_state_at_time(given, 100), 100, kSolarGm);
    // With q = 1 and e = 2, a = q / (1 - e) = -1. The size of the axis is 1, so the mean motion is
    // kGaussK and 100 days give 100 * kGaussK.
    EXPECT_NEAR(found.major_axis, -1, 1e-13);
    EXPECT_NEAR(found.mean_anomaly, 100 * kGaussK, 1e-13);
    // Elements found from a state hold the opposite sideways vector to those built from q and e,
    // so code that uses this field must cope with both signs.
    EXPECT_NEAR(vec3_dot(found.sideways, given.sideways), -1, 1e-13);
}

TEST(Elements, PerihelionDirectionOfTheKreutzGroup) {
    // Ikeya-Seki, and the direction that the group shares (Marsden 1967), moved to J2000.
    const PerihelionDirection direction =
        perihelion_direction(make_test_orbit(0.0078, 1, 141.864, 346.995, 69.049));
    EXPECT_NEAR(direction.longitude * kDegreesPerRadian, 282.9, 0.1);
    // sin(latitude) = sin(incl) * sin(arg_per) = 0.6176 * 0.9339 = 0.5767, which is 35.2 degrees.
    EXPECT_NEAR(direction.latitude * kDegreesPerRadian, 35.2, 0.1);
}

// Two of the codes exceed 2^31 - 1, so they must stay unsigned. The body is expected at aphelion,
// at a * (1 + e); the factor 1.2 means e = 0.2, and the first case lies 2.5 * 1.2 = 3 from the
// Sun.
TEST(Elements, PackedAxisCodeHasThreeRanges) {
    const std::pair<std::uint32_t, double> cases[] = {{250000000, 2.5}, {2600000000, 41}, {3675000000, 126}};
    for (const auto& [code, axis] : cases) {
        const ElementsRecord orbit =
            unpack_binary_elements({1800000000, code, 20000000, 900000000, 900000000, 300000000}, kJ2000);
        const Vec3 aphelion = 1.2 * axis * Vec3{cos_degrees(30), 0, -sin_degrees(30)};
        EXPECT_LT(vec3_length(elements_to_position_at_time(orbit, kJ2000) - aphelion), 1e-9) << code;
    }
}

TEST(PlanetElements, PlaceThePlanetsWhereErfaDoes) {
    const double tolerances[] = {2e-4, 3e-4, 3e-4, 1e-3, 4e-3, 8e-3, 3e-3, 2e-3};  // of the distance
    for (int body = 1; body <= 8; ++body) {
        for (double year = 1800; year <= 2050; year += 12.3) {
            const double jd = year_to_jd(year);
            double state[2][3];
            eraPlan94(jd, 0, body, state);
            // ERFA returns equatorial coordinates, while the elements refer to the ecliptic, so
            // the expected vector is rotated before the comparison.
            const Vec3 expected = equatorial_to_ecliptic_j2000(Vec3{state[0][0], state[0][1], state[0][2]});
            const Vec3 ours =
                elements_to_position_at_time(*approx_planet_elements(body, centuries_since_j2000(jd)), jd);
            EXPECT_LT(vec3_length(ours - expected) / vec3_length(expected), tolerances[body - 1])
                << body << " in " << year;
        }
    }
    EXPECT_NEAR(approx_planet_elements(10, 1)->arg_per * kDegreesPerRadian, 73.92, 0.01) << "Ceres";
    // A body number without elements gives an empty optional, here just below the planets and at
    // 16.
    EXPECT_FALSE(approx_planet_elements(0, 0));
    EXPECT_FALSE(approx_planet_elements(16, 0));
}

}  // namespace
}  // namespace zelvanor
