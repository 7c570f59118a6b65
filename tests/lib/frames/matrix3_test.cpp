/*
 * Pins the sign and order of matrix rotations, and the sidereal time, to ERFA's.
 */
#include "lib/frames/matrix3.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "lib/frames/sidereal_time.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

TEST(Matrix3, RotationsFollowErfasConventions) {
    double expected[3][3];
    // ERFA multiplies from the left, giving Z * Y * X; rotating columns 1 and 2 of Z * Y applies X
    // from the right.
    eraIr(expected);
    eraRx(0.3, expected);
    eraRy(-1.1, expected);
    eraRz(2.0, expected);
    Matrix3 m = matrix3_multiply(frame_rotation(kAxisZ, 2.0), frame_rotation(kAxisY, -1.1));
    matrix3_rotate_columns(m, 1, 2, 0.3);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i / 3][i % 3], expected[i / 3][i % 3], 1e-15);
    EXPECT_NEAR(vec3_rotate_about_axis({1, 0, 0}, kHalfPi, kAxisZ).y, 1, 1e-15);
}

TEST(SiderealTime, AgreesWithErfa) {
    // eraAnpm wraps the difference into half a turn either way, so whole turns don't count.
    for (double jd = year_to_jd(1900); jd < year_to_jd(2100); jd += 777.77)
        EXPECT_NEAR(eraAnpm(mean_sidereal_time(jd) - eraGmst82(kJ2000, jd - kJ2000)) * kArcsecPerRadian, 0,
                    0.002);
}

}  // namespace
}  // namespace zelvanor
