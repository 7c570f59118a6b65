#pragma once
/// The minimum orbit intersection distance (MOID) of two orbits that share a centre and a frame.

#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// Where two orbits come closest.
struct MoidResult {
    double distance = 0;           ///< the MOID, AU
    double reference_anomaly = 0;  ///< true anomaly of the point on the reference orbit, radians
    double reference_jd = 0;       ///< when the reference body first passes it after `perih_time`
    double relative_speed = 0;     ///< of two bodies at the closest points, AU/day, for GM = k^2
};

/// The MOID of an elliptic `reference` orbit and an `object` orbit of any eccentricity.
MoidResult compute_moid(const ElementsRecord& reference, const ElementsRecord& object);

/// The heliocentric state at a true anomaly (radians), for GM = k^2. A distance above 1000 AU,
/// or an anomaly past a hyperbola's asymptotes, counts as 1000 AU.
StateVector orbit_point_at_true_anomaly(const ElementsRecord& orbit, double true_anomaly);

}  // namespace zelvanor
