#pragma once
/// Variant orbits drawn from the covariance of the last fit.

#include <optional>
#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

struct RandomOrbit {
    OrbitVector orbit{};
    double sum_of_squares = 0;  ///< of the deviates, in sigmas
};

/// `orbit` plus a Gaussian multiple of each one-sigma eigenvector; SIGMA_RANGE confines the first of those
/// multiples. Nothing when no fit has left eigenvectors.
std::optional<RandomOrbit> random_orbit_from_covariance(const OrbitVector& orbit);

/// Fills `sr_orbits` to its capacity with variants of `orbit`, carried from `epoch` to `second_epoch`, and
/// makes them the current uncertainty. Writes their elements, their statistics and, if VARIANT_VECT_FILE
/// names a file, their state vectors. Returns 0, or -1 with nothing changed when there are no eigenvectors,
/// or the user interrupts, or no variant reaches the second epoch.
int generate_orbital_mc(const OrbitVector& orbit, std::span<ObservationRecord> observations, double epoch,
                        double second_epoch);

}  // namespace zelvanor
