#pragma once
/// A random search around a fitted orbit.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Draws `n_trials` orbits around `orbit` along the one-sigma eigenvectors, at a scale that starts as
/// `scale` sigmas and adapts, and keeps the one of least weighted RMS, with its residuals set.
/// A key ends a long search early. Returns 0, or -1 when no fit has left eigenvectors.
int metropolis_orbit_search(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch,
                            int n_trials, double scale = 1);

}  // namespace zelvanor
