#pragma once
/// Altitude and azimuth for a site on the Earth, without refraction. Angles are in radians, right
/// ascensions are plain (not negated), and a site is its east longitude and geodetic latitude.

#include "lib/frames/angles.h"

namespace zelvanor {

struct HorizonPosition {
    double azimuth_from_south = 0;  ///< positive toward the west, in [-pi, pi]
    double altitude = 0;
    double minus_hour_angle = 0;  ///< right ascension less local apparent sidereal time, [-pi, pi]
    RaDec of_date;                ///< the direction on the mean equator of the date
};

/// Where a J2000 direction stands in the sky of `site`. At a pole, where there is no south, the
/// azimuth is `minus_hour_angle`.
HorizonPosition ra_dec_to_alt_az_precessed(RaDec j2000, LonLat site, double jd_ut);

/// The same for a direction already precessed to the date.
HorizonPosition ra_dec_of_date_to_alt_az(RaDec of_date, LonLat site, double jd_ut);

/// The J2000 direction of a pointing whose azimuth counts from the *north* through the east.
/// The altitude may run past the zenith or the nadir. Nutation is ignored.
RaDec alt_az_to_ra_dec_precessed(double azimuth_from_north, double altitude, LonLat site, double jd_ut);

}  // namespace zelvanor
