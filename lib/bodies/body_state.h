#pragma once

#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// The number under which the planet-position cache gives the heliocentric position of a body. A negative
/// body stands for the solar-system barycentre.
int planet_cache_number(int body);

/// The heliocentric state, ecliptic J2000, at `jd` (TT) of body 0 to 10, of `kBarycentricCenter` or of a
/// perturbing asteroid. Body 3 is the Earth itself; the Sun gives zeros.
StateVector get_body_position_velocity(double jd, int body);

}  // namespace zelvanor
