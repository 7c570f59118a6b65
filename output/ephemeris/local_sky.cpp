/*
 * Relates directions in space to places on a rotating body. One function turns a direction into a
 * site's horizon angles; the other works backwards, building the best zenith and turning it into a
 * place on the Earth.
 */
#include "output/ephemeris/local_sky.h"

#include <cmath>

#include "lib/frames/ecliptic.h"
#include "lib/frames/rotation_model.h"
#include "lib/frames/sidereal_time.h"

namespace zelvanor {

AltAz get_alt_az_of_body(int body, const Vec3& direction, LonLat site, double jd_ut) {
    const Vec3 fixed = to_body_fixed_frame(body, jd_ut, ecliptic_to_equatorial_j2000(direction));
    const Vec3 local = vec3_rotate_about_axis(fixed, -site.lon, kAxisZ);  // meridian, east, pole
    const double up = local.x * std::cos(site.lat) + local.z * std::sin(site.lat);
    const double north = local.z * std::cos(site.lat) - local.x * std::sin(site.lat);
    // Each angle comes from a ratio of components, so the direction needs no unit length.
    return {.altitude = std::atan2(up, std::hypot(north, local.y)) * kDegreesPerRadian,
            .azimuth = angle_0_to_2pi(std::atan2(local.y, north)) * kDegreesPerRadian,
            .hour_angle = std::atan2(-local.y, local.x) * kDegreesPerRadian};
}

LonLat optimal_site(const Vec3& to_sun, const Vec3& to_object, double jd_ut) {
    const Vec3 sun = unit_vector(to_sun), object = unit_vector(to_object);
    // The unit vector at right angles to the Sun, on the object's side.
    const Vec3 sideways = vec3_cross(unit_vector(vec3_cross(sun, object)), sun);
    // At an elongation of 90 degrees the zenith lies 120 from the Sun, which puts the Sun 30 below
    // the horizon and the object 60 above it.
    const double from_sun = kHalfPi + acos_clamped(vec3_dot(sun, object)) / 3;
    const RaDec zenith =
        xyz_to_ra_dec(ecliptic_to_equatorial_j2000(std::cos(from_sun) * sun + std::sin(from_sun) * sideways));
    return {angle_0_to_2pi(zenith.ra - mean_sidereal_time(jd_ut)), zenith.dec};
}

}  // namespace zelvanor
