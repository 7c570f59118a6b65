#include "lib/frames/horizon.h"

#include <cmath>

#include "lib/frames/ecliptic.h"
#include "lib/frames/nutation.h"
#include "lib/frames/precession.h"
#include "lib/frames/sidereal_time.h"
#include "lib/support/constants.h"

// Both frames here have y toward the west. The x axis of the equatorial one lies in the meridian and
// that of the horizontal one points south, so one turn about y by the colatitude relates them.

namespace zelvanor {
namespace {

constexpr double kPolarSiteCosine = 1e-5;

bool is_at_pole(LonLat site) {
    return std::cos(site.lat) < kPolarSiteCosine;
}

double equation_of_equinoxes(double jd) {
    return nutation_in_longitude_obliquity(centuries_since_j2000(jd)).longitude * kCosObliquityJ2000 *
           kRadiansPerArcsec;
}

}  // namespace

HorizonPosition ra_dec_to_alt_az_precessed(RaDec j2000, LonLat site, double jd_ut) {
    return ra_dec_of_date_to_alt_az(precess_ra_dec_years(j2000, 2000, jd_to_year(jd_ut)), site, jd_ut);
}

HorizonPosition ra_dec_of_date_to_alt_az(RaDec of_date, LonLat site, double jd_ut) {
    const double sidereal_time = mean_sidereal_time(jd_ut) + equation_of_equinoxes(jd_ut) + site.lon;
    const double hour_angle = angle_minus_pi_to_pi(sidereal_time - of_date.ra);
    const Vec3 local =
        vec3_rotate_about_axis(vec3_from_polar(hour_angle, of_date.dec), site.lat - kHalfPi, kAxisY);
    const double azimuth = is_at_pole(site) ? -hour_angle : std::atan2(local.y, local.x);
    return {azimuth, asin_clamped(local.z), -hour_angle, of_date};
}

RaDec alt_az_to_ra_dec_precessed(double azimuth_from_north, double altitude, LonLat site, double jd_ut) {
    const Vec3 local = vec3_from_polar(azimuth_from_north + kPi, altitude);
    const Vec3 equatorial = vec3_rotate_about_axis(local, kHalfPi - site.lat, kAxisY);
    const double minus_hour_angle =
        is_at_pole(site) ? std::atan2(local.y, local.x) : -std::atan2(equatorial.y, equatorial.x);
    const RaDec of_date{angle_0_to_2pi(mean_sidereal_time(jd_ut) + site.lon + minus_hour_angle),
                        asin_clamped(equatorial.z)};
    return precess_ra_dec_years(of_date, jd_to_year(jd_ut), 2000);
}

}  // namespace zelvanor
