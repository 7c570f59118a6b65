/*
 * Rotates an orbit's three angles from the ecliptic and equinox of one year to those of another.
 * Polynomials give the tilt between the two planes, the axis it turns about and the precession in
 * longitude; spherical trigonometry then applies them.
 */
#include "lib/orbits/element_precession.h"

#include <cmath>

#include "lib/support/constants.h"

namespace zelvanor {

// Meeus, Astronomical Algorithms, (21.5) and chapter 24.
OrbitOrientation precess_ecliptic_angles(double year_from, double year_to, const OrbitOrientation& angles) {
    // Both times are in Julian centuries: from 1950 to 2000, t0 is -0.5 and t is 0.5.
    const double t0 = (year_from - 2000) / 100;
    const double t = (year_to - year_from) / 100;
    const double tilt =
        kRadiansPerArcsec * t *
        (47.0029 - 0.06603 * t0 + 0.000598 * t0 * t0 + t * (-0.03302 + 0.000598 * t0 + 0.00006 * t));
    const double tilt_axis = kRadiansPerArcsec * (629554.9824 + 3289.4789 * t0 + 0.60622 * t0 * t0 +
                                                  t * (-869.8089 - 0.50491 * t0 + 0.03536 * t));
    const double general_precession =
        kRadiansPerArcsec * t *
        (5029.0966 + 2.22226 * t0 - 0.000042 * t0 * t0 + t * (1.11113 - 0.000042 * t0 - 0.000006 * t));

    const double sin_i = std::sin(angles.incl), cos_i = std::cos(angles.incl);
    const double sin_tilt = std::sin(tilt), cos_tilt = std::cos(tilt);
    const double sin_node = std::sin(angles.asc_node - tilt_axis),
                 cos_node = std::cos(angles.asc_node - tilt_axis);
    const double a = sin_i * sin_node;
    const double b = sin_i * cos_tilt * cos_node - cos_i * sin_tilt;
    // hypot(a, b) is the sine of the new inclination; atan2 keeps small inclinations accurate
    // where an arccosine would lose digits.
    return {
        std::atan2(std::hypot(a, b), cos_i * cos_tilt + sin_i * sin_tilt * cos_node),
        std::atan2(a, b) + tilt_axis + general_precession,
        angles.arg_per + std::atan2(-sin_tilt * sin_node, sin_i * cos_tilt - cos_i * sin_tilt * cos_node)};
}

}  // namespace zelvanor
