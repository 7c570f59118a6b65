#pragma once

#include "lib/frames/vector3.h"

namespace zelvanor {

/// A rough position (AU, ecliptic) of bodies 1 to 9 about the Sun or of the Moon (10) about the
/// Earth, at `centuries` Julian centuries from J2000; zeros for other bodies. Body 3 is the
/// Earth-Moon barycentre. Good to 0.0003 AU for the Earth, 0.03 AU for Jupiter and 0.4 degree for
/// the Moon: a stand-in for dates that no JPL ephemeris covers.
Vec3 planet_low_precision(int body, double centuries);

}  // namespace zelvanor
