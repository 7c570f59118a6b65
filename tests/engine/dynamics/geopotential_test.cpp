#include "engine/dynamics/geopotential.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/dynamics/geopotential_table.h"
#include "engine/dynamics/oblateness.h"
#include "engine/dynamics/orbit_model.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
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

/// The program's own low rows, to the last bit: EGM2008's, tide-free where this C20 includes the permanent
/// tide, lie within 4.2e-9 of them. Degree 1 is zero about the centre of mass.
TEST(GeopotentialTable, HoldsTheProgramsOwnLowRowsExactly) {
    const struct {
        int n, m;
        double c, s;
    } rows[] = {{0, 0, 1, 0},
                {1, 0, 0, 0},
                {1, 1, 0, 0},
                {2, 0, -0.0004841693259705, 0},
                {2, 1, -2.189810040712e-10, 1.467451636117e-9},
                {2, 2, 2.439349093502e-6, -1.400284857733e-6},
                {3, 0, 9.57214152046e-7, 0},
                {3, 1, 2.030465664514e-6, 2.482058936058e-7}};
    for (const auto& row : rows) {
        const HarmonicPair& pair = kGeopotentialTable[harmonic_index(row.n, row.m)];
        EXPECT_EQ(pair.c, row.c) << row.n << ", " << row.m;
        EXPECT_EQ(pair.s, row.s) << row.n << ", " << row.m;
    }
}

TEST(Geopotential, MatchesItsDefinitionAndItsOwnGradient) {
    constexpr int kHighestDegree = kMostGeopotentialTerms - 1;
    for (const Vec3& position : {Vec3{0.6, -0.5, 0.7}, Vec3{-1.05, 0.01, 0}, Vec3{0, 0, -1.03}}) {
        EXPECT_NEAR(geo_potential(position, 3).potential, potential_by_definition(position, 2), 1e-17);
        const GeoPotential field = geo_potential(position, kMostGeopotentialTerms);
        EXPECT_NEAR(field.potential, potential_by_definition(position, kHighestDegree), 1e-17);
        for (const int n_terms : {60, kAllTerms}) {
            EXPECT_EQ(geo_potential(position, n_terms).potential, field.potential);
            EXPECT_EQ(geo_potential(position, n_terms).gradient, field.gradient);
        }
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

/// Kaula's rule (1966, Theory of Satellite Geodesy): the normalised coefficients of degree n scatter about
/// zero by 1e-5 / n^2. Over a sphere of radius r (Earth radii) the pull of that degree then has the root
/// mean square sqrt((n + 1) (2n + 1)^2) 1e-5 / n^2 / r^(n + 2), in units of GM / R^2.
TEST(Geopotential, EachDegreeAbove36PullsAsKaulasRuleSays) {
    constexpr int kPoints = 4000;
    constexpr double kGoldenRatio = 1.618033988749895;
    constexpr double kRadius = 1.03;  // 190 km up
    for (int n = 37; n < kMostGeopotentialTerms; ++n) {
        double sum = 0;
        for (int i = 0; i < kPoints; ++i) {  // a Fibonacci lattice: nearly equal areas
            const double latitude = std::asin(1 - (2 * i + 1.) / kPoints);
            const Vec3 position = vec3_from_polar(i * kTwoPi / kGoldenRatio, latitude) * kRadius;
            const Vec3 pull = geo_potential(position, n + 1).gradient - geo_potential(position, n).gradient;
            sum += vec3_dot(pull, pull);
        }
        const double kaula =
            std::sqrt((n + 1.) * square(2 * n + 1)) * 1e-5 / square(n) / std::pow(kRadius, n + 2);
        const double ratio = std::sqrt(sum / kPoints) / kaula;  // 0.78 to 0.96 for EGM2008
        EXPECT_GT(ratio, 1 / 1.5) << n;
        EXPECT_LT(ratio, 1.5) << n;
    }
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
