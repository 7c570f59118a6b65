#pragma once
/// What the figure of a planet adds to the pull of its mass.

#include "lib/frames/matrix3.h"

namespace zelvanor {

/// Turns ecliptic J2000 into the right-handed frame fixed in body 0 to 10 at a JD in TT: the rows are the
/// prime meridian, longitude 90 degrees east, and the north pole. The pole is worked out once a day.
Matrix3 cached_planet_orientation(int body, double jd);

/// Whether `oblateness_acceleration` knows the body: from the Earth to Neptune.
bool has_oblateness(int body);

/// In AU/day^2, at an offset (AU) from the planet's centre; both are ecliptic J2000. The Earth has its
/// full field, to a degree that grows as the object comes closer; the others have J2, J3 and J4.
Vec3 oblateness_acceleration(int planet, double mass_ratio, double jd, const Vec3& offset);

/// Forgets the orientations worked out so far.
void release_orientation_cache();

}  // namespace zelvanor
