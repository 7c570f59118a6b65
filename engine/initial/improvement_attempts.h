#pragma once
/// Polishing a candidate orbit.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Tries Herget steps and then least squares on `orbit`, which is at the time of the first observation.
/// Leaves the best orbit met, with its residuals, and returns its score, less a bonus for least squares.
/// A first orbit has no parameters beyond the state: `n_orbit_params` must be 6.
double attempt_improvements(OrbitVector& orbit, std::span<ObservationRecord> observations);

}  // namespace zelvanor
