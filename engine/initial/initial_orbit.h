#pragma once
/// An orbit from nothing but the observations.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Picks the method that suits the arc: a circular guess for one observation, a scan of parabolas for a
/// sungrazer, statistical ranging for up to 20 days, and otherwise Gauss, Väisälä and Herget orbits on a part
/// of the arc that is then extended. Gives up on new candidates after IOD_TIMEOUT seconds.
///
/// Always sets `orbit` and returns its epoch (JD, TT). The observations, of which there must be some, come
/// back in time order with residuals and inclusion for that orbit, and the perturber mask is set for it.
double initial_orbit(std::span<ObservationRecord> observations, OrbitVector& orbit);

}  // namespace zelvanor
