#pragma once
/// Where things stand above the horizon of a place on any body, without refraction.

#include "lib/frames/angles.h"
#include "lib/frames/vector3.h"

namespace zelvanor {

/// In degrees.
struct AltAz {
    double altitude = 0;
    double azimuth = 0;     ///< from north through east, in [0, 360)
    double hour_angle = 0;  ///< positive to the west, within 180 of 0
};

/// For a direction (ecliptic J2000, of any length) and a site's east longitude and latitude on `body`.
AltAz get_alt_az_of_body(int body, const Vec3& direction, LonLat site, double jd_ut);

/// The place on the Earth that best trades a high object for a low Sun: the Sun stands a third of the
/// elongation below its horizon. The directions are ecliptic J2000, of any length.
LonLat optimal_site(const Vec3& to_sun, const Vec3& to_object, double jd_ut);

}  // namespace zelvanor
