#pragma once
/// Herget's method with more freedom: the ends of the arc may also move across the sky, so that the orbit
/// need not pass exactly through two observations.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// What a step varies. The low four bits count the parameters; a distance p stands for the factor 1 + 100 p,
/// and an offset is a pair of radians in right ascension and declination.
enum HergetMode : int {
    kHergetDistances = 0x12,            ///< the two distances
    kHergetDistancesAndOffsets = 0x16,  ///< those, then an offset for each end
    kHergetOffsets = 0x24,              ///< an offset for each end
    kHergetBodyRange = 0x31,            ///< one distance from `distance_center_body` for both ends
    kHergetBodyRangeAndOffsets = 0x35,  ///< that, then an offset for each end
};

enum ExtendedHergetStatus : int {
    kExtendedHergetTooFewObservations = -2,
    kExtendedHergetUnreasonableOrbit = -3,
    kExtendedHergetArcTooLong = -4,
    kExtendedHergetUnsolvable = -10,  ///< an unknown mode, or singular equations
};

/// The transfer orbit through two observations that `params` have moved. An unknown mode moves nothing.
int transfer_orbit_from_herget_params(OrbitVector& orbit, std::span<const double> params,
                                      ObservationRecord first, ObservationRecord second, int mode);

/// One least-squares step on the parameters of `mode`. The ends are the first and last included observations,
/// or the selected ones when exactly two are. They must carry the distances of `orbit`, which stays at
/// `epoch` and changes only on success (0). Otherwise returns the status of whatever failed.
int herget_step_n_params(OrbitVector& orbit, std::span<ObservationRecord> observations, int mode,
                         double epoch);

/// Shifts the ends of the arc across the sky, at their present distances, until the orbit fits all included
/// observations best, and sets the residuals. `orbit` is at the first included observation. Returns as above.
int linearize_orbit(std::span<ObservationRecord> observations, OrbitVector& orbit);

}  // namespace zelvanor
