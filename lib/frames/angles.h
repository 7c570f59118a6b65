#pragma once
/// Angles and directions on a sphere, in radians unless a name says otherwise.

#include <cmath>

#include "lib/frames/vector3.h"
#include "lib/support/constants.h"

namespace zelvanor {

/// A direction in an equatorial frame. The right ascension always grows eastward: no routine
/// that takes or gives this record wants it negated.
struct RaDec {
    double ra = 0;
    double dec = 0;
};

/// A direction in any other frame, or a site by its east longitude and geodetic latitude.
struct LonLat {
    double lon = 0;
    double lat = 0;
};

/// For series that are published in degrees.
inline double sin_degrees(double degrees) {
    return std::sin(degrees * kRadiansPerDegree);
}
inline double cos_degrees(double degrees) {
    return std::cos(degrees * kRadiansPerDegree);
}

/// `angle` reduced to [0, 2 pi).
inline double angle_0_to_2pi(double angle) {
    const double reduced = std::fmod(angle, kTwoPi);
    if (reduced >= 0 || std::isnan(reduced))
        return reduced;
    return reduced + kTwoPi < kTwoPi ? reduced + kTwoPi : 0;  // a tiny remainder rounds up to 2 pi
}

/// `angle` reduced to [-pi, pi].
inline double angle_minus_pi_to_pi(double angle) {
    return std::fabs(angle) <= kPi ? angle : std::remainder(angle, kTwoPi);
}

/// The direction of a vector, with the right ascension in [0, 2 pi].
RaDec xyz_to_ra_dec(const Vec3& vector);

/// Where one point of a sphere lies as seen from another.
struct SkySeparation {
    double distance = 0;  ///< in [0, pi]
    /// From north toward *decreasing* longitude, in [0, 2 pi); 0 when undefined. With right
    /// ascensions as longitudes, the astronomical position angle is 2 pi less this.
    double position_angle = 0;
    bool has_position_angle = false;  ///< false when the points coincide
};

/// Where `to` lies as seen from `from`; accurate at every distance.
SkySeparation separation_and_position_angle(LonLat from, LonLat to);

/// The point at `distance` from `from` toward `position_angle`, counted as in SkySeparation.
LonLat offset_by_separation_and_position_angle(LonLat from, double distance, double position_angle);

}  // namespace zelvanor
