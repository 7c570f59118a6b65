#include "lib/bodies/eclipse.h"

#include <gtest/gtest.h>

#include "lib/support/constants.h"

namespace zelvanor {
namespace {

/// Sums the solar disk point by point. Angles are in units of the Sun's radius.
double summed_fraction(double separation, double body_radius) {
    double all = 0, visible = 0;
    for (double x = -1; x < 1; x += 0.005) {
        for (double y = -1; y < 1; y += 0.005) {
            if (x * x + y * y >= 1)
                continue;
            const double mu = std::sqrt(1 - x * x - y * y);  // Neckel & Labs 1994
            const double light =
                0.28392 + mu * (1.36896 + mu * (-1.75998 + mu * (2.22154 + mu * (-1.56074 + mu * 0.4463))));
            all += light;
            visible += std::hypot(x - separation, y) > body_radius ? light : 0;
        }
    }
    return visible / all;
}

TEST(Eclipse, AgreesWithASumOverTheDisk) {
    const Vec3 earth{1, 0, 0};
    for (const double body_radius : {0.5, 3.5}) {  // an annular and a total eclipse
        // Five rings are coarse for a small body inside the disk: 0.0012 at worst, where fifty meet 0.001.
        const double tolerance = body_radius < 1 ? 1.5e-3 : 1e-3;
        const double distance = kEarthRadiusAu / std::sin(body_radius * kSunRadiusAu);
        for (double separation = 0; separation < body_radius + 1.3; separation += 0.25) {
            const Vec3 observer = earth + distance * vec3_from_polar(separation * kSunRadiusAu, 0);
            EXPECT_NEAR(visible_sun_fraction(earth, observer, kEarthRadiusAu),
                        summed_fraction(separation, body_radius), tolerance)
                << body_radius << ' ' << separation;
        }
    }
    EXPECT_EQ(visible_sun_fraction(earth, {0.999, 0, 0}, kEarthRadiusAu), 1);
}

}  // namespace
}  // namespace zelvanor
