#pragma once

#include "lib/orbits/state_vector.h"

namespace zelvanor {

inline bool light_bending_enabled = true;

enum class Signal { kOptical, kRadar };

/// Where an object appears among the catalogue stars. `state` is its geometric state at the time of
/// observation `jd` (TT); the result is that state taken back by the light time, and shifted by the
/// difference between the Sun's deflection of its light and of a star's. Everything is heliocentric,
/// ecliptic J2000, but an optical result's velocity is barycentric.
StateVector apply_light_time(double jd, const StateVector& state, const Vec3& observer,
                             Signal signal = Signal::kOptical);

}  // namespace zelvanor
