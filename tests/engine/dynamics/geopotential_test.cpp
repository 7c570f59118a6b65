#include "engine/dynamics/geopotential.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/dynamics/geopotential_table.h"
#include "engine/dynamics/oblateness.h"
#include "engine/dynamics/orbit_model.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"

namespace zelvanor {
namespace {

constexpr int kAllTerms = 900;

/// Straight from the definition, with the library's Legendre functions.
double potential_by_definition(const Vec3& position, int max_degree) {
    const double r = vec3_length(position), longitude = std::atan2(position.y, position.x);
    double sum = 0;
    for (int n = 2; n <= max_degree; ++n)
        for (int m = 0; m <= n; ++m) {
            const HarmonicPair& pair = kGeopotentialTable[harmonic_index(n, m)];
            const double norm =
                std::sqrt((m == 0 ? 1 : 2) * (2 * n + 1) * std::tgamma(n - m + 1) / std::tgamma(n + m + 1));
            sum += norm * std::assoc_legendre(n, m, position.z / r) / std::pow(r, n + 1) *
                   (pair.c * std::cos(m * longitude) + pair.s * std::sin(m * longitude));
        }
    return sum;
}

TEST(Geopotential, MatchesItsDefinitionAndItsOwnGradient) {
    for (const Vec3& position : {Vec3{0.6, -0.5, 0.7}, Vec3{-1.05, 0.01, 0}, Vec3{0, 0, -1.03}}) {
        EXPECT_NEAR(geo_potential(position, 3).potential, potential_by_definition(position, 2), 1e-17);
        const GeoPotential field = geo_potential(position, kAllTerms);
        EXPECT_NEAR(field.potential, potential_by_definition(position, kGeopotentialDegree), 1e-17);
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 step;
            step[axis] = 1e-6;
            const double rise = geo_potential(position + step, kAllTerms).potential -
                                geo_potential(position - step, kAllTerms).potential;
            EXPECT_NEAR(field.gradient[axis], rise / 2e-6, 1e-11);
        }
    }
    for (const int n_terms : {-5, 0, 2})
        EXPECT_EQ(geo_potential_accel({1e-4, 0, 0}, n_terms), Vec3{});
}

TEST(Geopotential, ItsMeanAroundAParallelIsTheZonalField) {
    const auto mean_northward_pull = [](const char* geo_terms) {
        constexpr int kSamples = 40;
        set_setting("GEO_TERMS", geo_terms);
        const Matrix3 frame = cached_planet_orientation(kEarth, kJ2000);
        double sum = 0;
        for (int i = 0; i < kSamples; ++i) {
            const Vec3 offset = matrix3_apply_transpose(frame, vec3_from_polar(kTwoPi * i / kSamples, 1.2)) *
                                (2 * kEarthRadiusAu);
            sum += vec3_dot(frame[2], oblateness_acceleration(kEarth, kMassRatios[kEarth], kJ2000, offset));
        }
        return sum / kSamples;
    };
    // Degree 4 at this height. J3 and J4 are each about a thousandth of the whole.
    EXPECT_NEAR(mean_northward_pull("-1") / mean_northward_pull("2"), 1, 2e-4);
}

}  // namespace
}  // namespace zelvanor
