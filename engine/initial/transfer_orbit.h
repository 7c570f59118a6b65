#pragma once
/// The orbit through two points at two times, under the full force model.

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

enum TransferStatus : int {
    kTransferTooFar = -1,   ///< a distance is beyond a light-year, or is no number
    kTransferTooFast = -2,  ///< the points are more than c/20 apart
    kTransferDiverged = -3,
    kTransferIntegrationFailed = -4,
    kTransferNoTimeSpan = -5,  ///< the observations are of one instant
};

/// Finds the orbit that puts the object at the distances `r` of two observations, light time allowed for,
/// and sets their `obj_posn` and `solar_r`. On success (0) `orbit` is the state at `first.jd`, with its extra
/// parameters kept; else the result is a `TransferStatus` and `orbit` is unchanged. `start_from_orbit` takes
/// the velocity in `orbit` as the first guess, which suits small variations of a solved pair.
int solve_transfer_orbit(OrbitVector& orbit, ObservationRecord& first, ObservationRecord& second,
                         bool start_from_orbit = false);

/// The transfer orbit with the object `distance` AU from `distance_center_body` at both observations.
int transfer_orbit_at_body_range(OrbitVector& orbit, ObservationRecord first, ObservationRecord second,
                                 double distance);

/// The two sides of Euler's equation for the parabola, subtracted: 0 when the `obj_posn` of the two
/// observations lie on a parabolic orbit, positive when they need a hyperbola.
double euler_equation_residual(const ObservationRecord& first, const ObservationRecord& second);

}  // namespace zelvanor
