/*
 * Checks the precession of orbital angles between two equinoxes against a printed example.
 */
#include "lib/orbits/element_precession.h"

#include <gtest/gtest.h>

#include "lib/frames/angles.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

TEST(ElementPrecession, MatchesMeeusExample24a) {
    // Angles go in as inclination, node and argument of perihelion; the node moves from 45.7481 to
    // 48.6037 degrees over about 206 years.
    const OrbitOrientation b1950 = precess_ecliptic_angles(
        jd_to_year(2358042.5305), jd_to_year(2433282.4235),
        {47.1220 * kRadiansPerDegree, 45.7481 * kRadiansPerDegree, 151.4486 * kRadiansPerDegree});
    EXPECT_NEAR(b1950.incl * kDegreesPerRadian, 47.1380, 1e-4);
    EXPECT_NEAR(angle_0_to_2pi(b1950.asc_node) * kDegreesPerRadian, 48.6037, 1e-4);
    EXPECT_NEAR(b1950.arg_per * kDegreesPerRadian, 151.4782, 1e-4);
}

}  // namespace
}  // namespace zelvanor
