#pragma once
/// Orbit searches that need no derivatives. Both minimise `evaluate_orbit_with_constraints`, give the best
/// orbit they met at the time of the first observation, set the residuals for it, leave no uncertainty,
/// and return the number of iterations. When every trial fails, `orbit` stays as it was. A key ends a long
/// search early.

#include <span>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Varies the distances (AU) at the two ends of the arc, for SIMPLEX_ITER iterations.
int simplex_r1_r2_search(std::span<ObservationRecord> observations, OrbitVector& orbit, double r1, double r2,
                         std::string_view constraints);

/// Varies all `n_orbit_params` values of `orbit`, for SUPERPLEX_ITER iterations.
int simplex_all_params_search(std::span<ObservationRecord> observations, OrbitVector& orbit,
                              std::string_view constraints);

}  // namespace zelvanor
