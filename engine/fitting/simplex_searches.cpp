/*
 * Runs the downhill simplex over orbits. The two searches differ in their first simplex and their
 * iteration setting; `run_simplex` does the rest. A trial point goes through
 * `simplex_score_callback`, which has `realize_point` build an orbit and overwrite the residuals
 * in the shared observations, then scores the result and notes the best orbit in `SimplexContext`.
 * That orbit, not a vertex of the final simplex, is what the caller receives.
 */
#include "engine/fitting/simplex_searches.h"

#include <algorithm>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/simplex.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/herget.h"
#include "engine/initial/scoring.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/interruption.h"
#include "lib/support/settings.h"

namespace zelvanor {
namespace {

constexpr int kDefaultIterations = 70;
constexpr size_t kHergetDimension = 2;

// The edges of the first simplex.
constexpr double kDistanceFactor = 1.5;
constexpr double kPositionStep = 0.2;  // AU
constexpr double kOtherStep = 0.03;    // AU/day, or the unit of an extra parameter

// The score starts at `kFailedScore`, which a trial must beat, so until one does `best_orbit` is
// still the caller's.
struct SimplexContext {
    std::span<ObservationRecord> observations;
    std::string_view constraints;
    OrbitVector best_orbit;
    double best_score = kFailedScore;
};

/// A point is two Herget distances or a whole orbit. Sets its residuals; false when it cannot.
bool realize_point(std::span<const double> point, std::span<ObservationRecord> observations,
                   OrbitVector& orbit) {
    // The number of coordinates alone tells the two kinds of point apart, so a whole orbit must
    // not have just two values.
    if (point.size() == kHergetDimension)
        return herget_step(observations, point[0], point[1], orbit) == 0 &&
               linearize_orbit(observations, orbit) == 0;
    std::copy(point.begin(), point.end(), orbit.begin());
    return set_locs(orbit, observations.front().jd, observations) == 0;
}

long double simplex_score_callback(SimplexContext& context, std::span<const double> point) {
    // Starting from a copy of the best orbit supplies any values beyond those the point sets, and
    // keeps a failed trial from spoiling the original.
    OrbitVector orbit = context.best_orbit;
    if (!realize_point(point, context.observations, orbit))
        return kFailedScore;
    const double score =
        evaluate_orbit_with_constraints(context.observations, orbit, kSun, context.constraints);
    if (score < context.best_score) {
        context.best_score = score;
        context.best_orbit = orbit;
    }
    return score;
}

int run_simplex(std::span<SimplexVertex> simplex, std::string_view iterations_setting,
                std::span<ObservationRecord> observations, OrbitVector& orbit, std::string_view constraints) {
    if (observations.empty())
        return 0;
    const int wanted = setting_as_int(iterations_setting);
    // 0 means the default of 70. A negative setting gives no iterations, yet the first simplex is
    // still evaluated and its best orbit kept.
    const int n_iterations = wanted == 0 ? kDefaultIterations : std::max(wanted, 0);
    SimplexContext context{observations, constraints, orbit};
    const SimplexObjective objective = [&context](std::span<const double> point) {
        return simplex_score_callback(context, point);
    };
    const InterruptionWatch watch;
    evaluate_simplex(simplex, objective);
    int done = 0;
    for (; done < n_iterations && !watch.user_interrupts(); ++done)
        simplex_iteration(simplex, objective);
    // The last point tried is often one the search turned down; the best it met is what it found.
    orbit = context.best_orbit;
    // The observations still carry the fields of the last trial, so they are computed anew for the
    // orbit returned.
    set_locs(orbit, observations.front().jd, observations);
    sigma_availability = kNoSigmas;
    return done;
}

}  // namespace

int simplex_r1_r2_search(std::span<ObservationRecord> observations, OrbitVector& orbit, double r1, double r2,
                         std::string_view constraints) {
    // Distances 1 and 2 give (1, 2), (1.5, 2) and (1, 3). A distance of zero would make two
    // vertices coincide, and it would then never vary.
    SimplexVertex simplex[] = {{{r1, r2}}, {{kDistanceFactor * r1, r2}}, {{r1, kDistanceFactor * r2}}};
    return run_simplex(simplex, "SIMPLEX_ITER", observations, orbit, constraints);
}

// `orbit` must be given at the time of the first observation, since `realize_point` uses that
// epoch for the trial orbits.
int simplex_all_params_search(std::span<ObservationRecord> observations, OrbitVector& orbit,
                              std::string_view constraints) {
    const SimplexVertex start{{orbit.begin(), orbit.begin() + n_orbit_params}};
    std::vector<SimplexVertex> simplex(n_orbit_params + 1, start);
    // Vertex i is displaced along axis i alone and the last one stays at the start, so the simplex
    // spans all dimensions.
    for (int i = 0; i < n_orbit_params; ++i)
        simplex[i].point[i] += i < 3 ? kPositionStep : kOtherStep;
    return run_simplex(simplex, "SUPERPLEX_ITER", observations, orbit, constraints);
}

}  // namespace zelvanor
