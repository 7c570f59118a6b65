/*
 * Gives the acceleration that air resistance causes on an object near the Earth. The position is
 * first turned into an altitude above the Earth's figure, the altitude into a density by
 * interpolating a table of logarithms, and the density into a pull along the wind that the object
 * feels. Nothing is kept between calls here. The distance limit in the header is not tested in
 * this code, so it is for the caller to apply.
 */
#include "engine/dynamics/air_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/oblateness.h"
#include "lib/bodies/body_numbers.h"
#include "lib/frames/body_figure.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr double kDragCoefficient = 0.47;                 // of a sphere
// Per day, so that the rate times a distance in AU gives AU/day, the unit of the state's velocity.
constexpr double kEarthRotationRate = 6.300388098984957;  // radians a day
constexpr double kTableStepMetres = 10000;
constexpr double kLowestLogDensityUnderground = -4;

/// ln(kg/m^3) from 0 to 1000 km: U.S. Standard Atmosphere 1976 (NOAA-S/T 76-1562).
// clang-format off
constexpr std::array<double, 101> kLogDensities = {
      0.2029,  -0.8831,  -2.4201,  -3.9949,  -5.5226,  -6.8813,  -8.0800,  -9.3987, -10.9000, -12.5870,
    -14.3950, -16.1479, -17.6229, -18.6254, -19.3799, -19.9932, -20.5136, -20.9699, -21.3783, -21.7504,
    -22.0937, -22.4129, -22.7132, -22.9972, -23.2670, -23.5247, -23.7718, -24.0098, -24.2397, -24.4623,
    -24.6787, -24.8886, -25.0937, -25.2942, -25.4906, -25.6832, -25.8724, -26.0584, -26.2416, -26.4222,
    -26.6004, -26.7765, -26.9505, -27.1227, -27.2931, -27.4618, -27.6290, -27.7946, -27.9586, -28.1210,
    -28.2825, -28.4416, -28.5995, -28.7560, -28.9111, -29.0646, -29.2165, -29.3666, -29.5149, -29.6613,
    -29.8057, -29.9479, -30.0879, -30.2256, -30.3608, -30.4935, -30.6235, -30.7508, -30.8751, -30.9965,
    -31.1147, -31.2297, -31.3413, -31.4494, -31.5538, -31.6546, -31.7527, -31.8470, -31.9377, -32.0249,
    -32.1088, -32.1893, -32.2668, -32.3412, -32.4127, -32.4814, -32.5475, -32.6111, -32.6724, -32.7313,
    -32.7882, -32.8430, -32.8960, -32.9473, -32.9970, -33.0452, -33.0921, -33.1378, -33.1824, -33.2262,
    -33.2687,};
// clang-format on

double altitude_in_metres(const Vec3& pole, const Vec3& offset) {
    // The figure routine wants lengths in equatorial radii. The cross product with the unit pole
    // gives the distance from the axis, and the dot product the height above the equator's plane.
    const Vec3 in_radii = offset * (kMetresPerAu / body_equatorial_radius(kEarth));
    return lat_alt_from_parallax(vec3_length(vec3_cross(pole, in_radii)), vec3_dot(pole, in_radii), kEarth)
        .altitude;
}

}  // namespace

double atmospheric_density(double altitude) {
    const double steps = altitude / kTableStepMetres;
    // The row stops at 99, so that row + 1 is still in the table. Above 1000 km the last slope
    // simply goes on, and below the ground u is negative.
    const int row = std::clamp(saturating_int(steps), 0, static_cast<int>(kLogDensities.size()) - 2);
    const double u = steps - row;
    // At 405 km steps is 40.5, so the result lies halfway between -26.6004 and -26.7765, which is
    // about 2.6e-12 kg/m^3. At 50 km under the ground u is -5, and the floor of -4 applies: about
    // 0.018 kg/m^3.
    const double log_density = kLogDensities[row] + u * (kLogDensities[row + 1] - kLogDensities[row]);
    // A trial step may dip under the ground. There the air thins again, so that the step stays finite.
    return std::exp(u < 0 ? std::max(log_density - u * u, kLowestLogDensityUnderground) : log_density);
}

Vec3 air_drag(double jd, const StateVector& geocentric, double area_to_mass) {
    const Vec3 pole = cached_planet_orientation(kEarth, jd)[kAxisZ];
    // This is the velocity of the air as seen from the object, so an acceleration along it opposes
    // the motion through the air.
    const Vec3 wind = kEarthRotationRate * vec3_cross(pole, geocentric.position) - geocentric.velocity;
    const double density = atmospheric_density(altitude_in_metres(pole, geocentric.position));
    // The unit is 1/m, from kg/m^3 times m^2/kg. Multiplied by metres per AU and by the square of
    // a speed in AU/day, it gives AU/day^2.
    const double loss_per_metre = kDragCoefficient / 2 * density * area_to_mass;
    return wind * (loss_per_metre * kMetresPerAu * vec3_length(wind));
}

}  // namespace zelvanor
