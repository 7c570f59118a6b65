#pragma once
/// Two-body orbits about the Sun, a planet or the Moon: the reference of Encke's method.

#include "engine/dynamics/extended_state.h"
#include "lib/orbits/elements.h"

namespace zelvanor {

/// The elements (ecliptic J2000) about body 0 to 10 of a heliocentric state at a JD in TT. Jupiter and
/// Saturn count with their satellites.
ElementsRecord reference_orbit_about_body(double jd, const StateVector& state, int ref_planet);

struct ReferenceMotion {
    ExtendedState state;  ///< heliocentric
    Vec3L acceleration;   ///< relative to the central body
};

/// Where a reference orbit has its object at a JD; all zeros when its `central_obj` is negative.
ReferenceMotion two_body_reference_state(const ElementsRecord& reference, long double jd);

}  // namespace zelvanor
