#pragma once
/// Gauss's method: an orbit from three lines of sight, with no assumed distance. Its polynomial has up to
/// three useful roots, numbered from 0. While `process_count` is 0, "gauss.out" shows the last solution.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// In place of a root's number: start from the heliocentric distance that `orbit[0]` holds.
inline constexpr int kGaussGivenDistance = -1;

/// Returns the observer-object distance (AU) at the middle observation and sets the state of `orbit` for the
/// time at which the light left; or 0, with `orbit` unchanged. `mu` is the central mass in solar masses.
double gauss_solve(const ObservationRecord& first, const ObservationRecord& middle,
                   const ObservationRecord& last, OrbitVector& orbit, double mu, int root);

/// `gauss_solve` on the first and last included observations and the one farthest from the great circle
/// through those. Returns the epoch (JD, TT) of `orbit`; or 0, with `orbit` unchanged.
double gauss_initial_orbit(std::span<const ObservationRecord> observations, OrbitVector& orbit, double mu,
                           int root);

}  // namespace zelvanor
