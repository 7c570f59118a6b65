/*
 * Checks the searches that improve an orbit without a full least-squares step: the simplex method,
 * first on a plain function and then on orbits, and the slide along the line of variations. They
 * start from simulated observations of a known orbit, displaced or with poor distances, and must
 * come back to it. The residuals are read from the observations, so set_locs has to run for a new
 * orbit before they mean anything.
 */
#include <gtest/gtest.h>

#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/line_of_variations.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/simplex.h"
#include "engine/fitting/simplex_searches.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

TEST(Simplex, DescendsRosenbrocksValley) {
    const SimplexObjective rosenbrock = [](std::span<const double> p) -> long double {
        return 100 * square(p[1] - square(p[0])) + square(1 - p[0]);
    };
    // Two parameters need three vertices. They must be evaluated once before the first iteration,
    // and the best one is kept in front.
    SimplexVertex simplex[] = {{{-1.2, 1}}, {{-1, 1}}, {{-1.2, 1.2}}};
    evaluate_simplex(simplex, rosenbrock);
    for (int i = 0; i < 300; ++i)
        simplex_iteration(simplex, rosenbrock);
    EXPECT_NEAR(simplex[0].point[0], 1, 1e-5);
    EXPECT_NEAR(simplex[0].point[1], 1, 1e-5);
}

TEST(Simplex, FindsTheDistancesOfAnArc) {
    auto observations = sample_observations(sample_orbit(), 8, 50);
    // Saved first, because the search overwrites the distances in the observations.
    const double true_distance = observations.front().r;
    OrbitVector orbit{};
    EXPECT_EQ(simplex_r1_r2_search(observations, orbit, 1, 1, ""), 70);
    EXPECT_NEAR(observations.front().r, true_distance, 1e-3);
    EXPECT_NEAR(vec3_length(position_of(orbit)), observations.front().solar_r, 1e-3);
}

TEST(Simplex, NeverReturnsAWorseOrbitThanItWasGiven) {
    auto observations = sample_observations(sample_orbit(), 8, 50);
    const OrbitVector start = orbit_at(sample_orbit(), kSampleEpoch, observations.front().jd);
    for (const char* iterations : {"-1", "5"}) {
        set_setting("SUPERPLEX_ITER", iterations);
        OrbitVector orbit = start;
        simplex_all_params_search(observations, orbit, "");
        // The start is already the true orbit, so any trial can only be worse. Neither a negative
        // number of iterations nor one too small to converge may change it.
        EXPECT_EQ(orbit, start);
        EXPECT_LT(rms_of_residuals(observations), 0.001);
    }
    // Moves the start by 0.1 AU along x and leaves the velocity alone.
    OrbitVector displaced = add_scaled(start, 0.1, {1});
    set_locs(displaced, observations.front().jd, observations);
    const double before = rms_of_residuals(observations);
    set_setting("SUPERPLEX_ITER", "200");
    simplex_all_params_search(observations, displaced, "");
    EXPECT_LT(rms_of_residuals(observations), before / 10);
}

TEST(LineOfVariations, InverseErfInvertsErf) {
    // Going back through erf tests x, not the inverse itself. At 1 - 1e-9 the slope of erf is
    // about 9e-9, so an error of 1e-7 in the inverse would still pass.
    for (const double x : {-0.9999, -0.95, -0.3, 0., 0.5, 0.915, 0.916, 1 - 1e-9})
        EXPECT_NEAR(std::erf(inverse_erf(x)), x, 1e-15) << x;
}

TEST(LineOfVariations, SlidesBackFromInsideAndBeyondTheSampledStretch) {
    for (const double sigmas : {-2., 5., 30.}) {
        OrbitVector orbit = sample_orbit();
        auto observations = sample_observations(orbit, 12, 60);
        // The fit must come first: it supplies the eigenvectors that the displacement and the
        // slide both use.
        ASSERT_TRUE(improve_or_keep(observations, orbit, kSampleEpoch));
        orbit = step_along_eigenvector(orbit, sigmas);
        set_locs(orbit, kSampleEpoch, observations);
        // The returned step is in sigmas and undoes the displacement, so 5 sigmas must give -5 to
        // within 0.5.
        EXPECT_NEAR(lov_improvement_step(orbit, kSampleEpoch, eigenvects[0], observations), -sigmas,
                    0.1 * std::fabs(sigmas));
        set_setting("IMPROVE_ALONG_LOV_DIVS", "-7");
        EXPECT_TRUE(std::isfinite(lov_improvement_step(orbit, kSampleEpoch, eigenvects[0], observations)));
        set_setting("IMPROVE_ALONG_LOV_DIVS", "");
    }
}

}  // namespace
}  // namespace zelvanor
