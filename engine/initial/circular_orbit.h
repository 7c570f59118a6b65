#pragma once
/// Circular heliocentric orbits through two observations.

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

struct CircularArc {
    double time = 0;        ///< days along the shorter arc between the two points
    double period = 0;      ///< days
    bool in_front = false;  ///< both points lie in front of their observers
};

/// Places both observations `radius` AU from the Sun and times the circular orbit through them.
CircularArc circular_arc_time(ObservationRecord& first, ObservationRecord& second, double radius);

/// The solution with this number, counted outward from 1.07 AU to 100 AU and then from the start again.
/// Places both observations on it; `orbit` is for the time at which the light of the first left.
/// Returns 0, or -1 when there is none.
int circular_orbit_search(ObservationRecord& first, ObservationRecord& second, OrbitVector& orbit,
                          int root_number);

}  // namespace zelvanor
