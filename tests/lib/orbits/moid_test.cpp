/*
 * Checks the smallest distance between two orbits, taken as curves and not as bodies that meet at
 * one time. Published values cover hard cases, plain geometry gives answers known exactly, and
 * planted encounters cover many places along the Earth's orbit. Besides the distance, the result
 * tells where on the first orbit the closest point lies, when it is reached, and the relative
 * speed there.
 */
#include "lib/orbits/moid.h"

#include <gtest/gtest.h>

#include "lib/orbits/planet_elements.h"
#include "tests/lib/orbits/orbit_fixtures.h"

namespace zelvanor {
namespace {

TEST(Moid, MatchesPublishedHardCases) {
    // Wisniowski and Rickman 2013, Acta Astronomica 63, 293: their target orbit and five of its partners.
    const ElementsRecord target = make_test_orbit(2.036, 0.164, 0, 0, 250.227);
    const struct {
        ElementsRecord orbit;
        double moid;
    } cases[] = {
        {make_test_orbit(2.55343183, 0.0777898, 10.58785, 80.35052, 72.14554), 0.13455874348909},
        {make_test_orbit(2.12995319, 0.2313469, 34.84268, 173.12520, 310.03850), 0.00289925623680},
        {make_test_orbit(1.98948966, 0.2552218, 12.97943, 169.90317, 248.22602), 0.07817951779390},
        {make_test_orbit(2.15354370, 0.0882196, 7.13426, 103.89537, 150.08873), 0.08735595371552},
        {make_test_orbit(2.08388391, 0.1905003, 5.36719, 141.60955, 358.80654), 0.14532630925408},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(compute_moid(target, c.orbit).distance, c.moid, 1e-7);
}

TEST(Moid, SimpleGeometries) {
    const ElementsRecord circle = make_test_orbit(1, 0, 0, 0, 0);
    const ElementsRecord earth = *approx_planet_elements(3, 0.2);
    // Two identical orbits touch everywhere, so there is no single minimum to settle on; the
    // distance must still come out as 0.
    EXPECT_NEAR(compute_moid(earth, earth).distance, 0, 1e-12);
    // Concentric circles are 1 - 0.4 = 0.6 apart at every point, whatever the inclination.
    EXPECT_NEAR(compute_moid(circle, make_test_orbit(0.4, 0, 50, 10, 0)).distance, 0.6, 1e-12);
    EXPECT_NEAR(compute_moid(circle, make_test_orbit(3, 0, 0, 0, 0)).distance, 2, 1e-12);
    // The parabola comes no closer to the Sun than 1.5, which leaves 0.5 to the unit circle. The
    // hyperbola below has its perihelion inside the circle at 0.2 and must cross it.
    EXPECT_NEAR(compute_moid(circle, make_test_orbit(1.5, 1, 0, 0, 70)).distance, 0.5, 1e-12);
    EXPECT_NEAR(compute_moid(circle, make_test_orbit(0.2, 4, 0, 0, 70)).distance, 0, 1e-12);
}

TEST(Moid, DetailsOfAHyperbolaDoNotDependOnItsStoredSigns) {
    const ElementsRecord circle = make_test_orbit(1, 0, 0, 0, 0);
    const ElementsRecord given = make_test_orbit(1.1, 3, 0, 0, 270);
    const ElementsRecord reversed = osculating_elements(elements_to_state_at_time(given, 30), 30, kSolarGm);
    // Both versions describe the same hyperbola but differ in the signs of axis and sideways
    // vector, so every detail has to agree.
    for (const ElementsRecord& orbit : {given, reversed}) {
        const MoidResult moid = compute_moid(circle, orbit);
        EXPECT_NEAR(moid.reference_anomaly, -kHalfPi, 1e-7);
        // The hyperbola's perihelion points to 270 degrees, three quarters of the way round the
        // circle from its start at time 0: 0.75 * 365.26, about 273.9 days.
        EXPECT_NEAR(moid.reference_jd, 0.75 * kTwoPi / kGaussK, 1e-5);
        // Speed at perihelion is k * sqrt((1 + e) / q) with e = 3 and q = 1.1. The circular speed
        // is k in the same direction, so the two subtract.
        EXPECT_NEAR(moid.relative_speed, kGaussK * (std::sqrt(4 / 1.1) - 1), 1e-9);
    }
}

TEST(Moid, FindsAPlantedCloseApproach) {
    // Offset along the normal to both velocities, the two points are a local minimum of the distance.
    const ElementsRecord earth = *approx_planet_elements(3, 0);
    for (const double miss : {0., 1e-5, 3e-4})
        for (const Vec3 velocity : {Vec3{1e-3, 2e-4, 4e-4}, Vec3{-4e-3, 6e-3, 1e-3}, Vec3{0.02, 0.03, -0.01}})
            for (double jd = kJ2000; jd < kJ2000 + 365; jd += 17) {
                const StateVector planet = elements_to_state_at_time(earth, jd);
                // The velocity here is relative to the planet; adding the planet's state makes it
                // heliocentric. A miss of 0 makes the orbits intersect.
                const StateVector offset{miss * unit_vector(vec3_cross(planet.velocity, velocity)), velocity};
                EXPECT_NEAR(compute_moid(earth, osculating_elements(planet + offset, jd, kSolarGm)).distance,
                            miss, 1e-7)
                    << jd << " " << velocity.x;
            }
}

// A search over NaN distances must still end, and must not report a finite distance that looks
// like a result.
TEST(Moid, ReturnsForAnOrbitThatIsNotANumber) {
    EXPECT_FALSE(std::isfinite(
        compute_moid(*approx_planet_elements(3, 0), make_test_orbit(NAN, 0.5, 1, 2, 3)).distance));
}

}  // namespace
}  // namespace zelvanor
