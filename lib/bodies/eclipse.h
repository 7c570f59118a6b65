#pragma once

#include "lib/frames/vector3.h"

namespace zelvanor {

/// Fraction of the limb-darkened solar disk that `observer` sees past a body: 1 in full
/// sunlight, 0 in the umbra. Positions are heliocentric; all lengths are in AU.
double visible_sun_fraction(const Vec3& body, const Vec3& observer, double body_radius);

}  // namespace zelvanor
