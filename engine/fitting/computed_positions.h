#pragma once
/// Turning an orbit into computed observations.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

inline constexpr int kUnreasonableOrbit = -9;

/// Integrates an orbit, given at `epoch` (JD in TT), through observations in time order and sets their
/// `obj_posn`, `obj_vel`, `r`, `solar_r`, `computed_ra` and `computed_dec`. Returns 0, `kUnreasonableOrbit`
/// with nothing changed, or the `IntegrationStatus` of a failure, after which those fields mean nothing.
int set_locs(const OrbitVector& orbit, double epoch, std::span<ObservationRecord> observations);

/// As `set_locs`; on the way it also stores the orbit at `epoch2`, which may lie outside the arc. A hit
/// on the way from the arc to there is no failure.
int set_locs_extended(const OrbitVector& orbit, double epoch, std::span<ObservationRecord> observations,
                      double epoch2, OrbitVector& orbit2);

/// The observations from the first to the last included one; empty when none is included.
std::span<ObservationRecord> trim_excluded_obs(std::span<ObservationRecord> observations);

}  // namespace zelvanor
