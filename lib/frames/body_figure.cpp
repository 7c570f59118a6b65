/*
 * Looks up body radii and converts between geodetic places and parallax constants. The forward way
 * goes through the reduced latitude; the way back solves the ellipse in closed form in the first
 * quadrant and then restores the signs. Lengths enter that solution as ratios, so metres and
 * equatorial radii both work if they are not mixed.
 */
#include "lib/frames/body_figure.h"

#include <cmath>
#include <iterator>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// In metres.
struct BodyFigure {
    double equatorial_radius;
    double polar_radius;
};

// Archinal et al. 2018, Celest. Mech. Dyn. Astr. 130, 22; GRS80 for the Earth.
constexpr BodyFigure kBodyFigures[] = {
    {695700000, 695700000},        // Sun
    {2440530, 2438260},            // Mercury
    {6051800, 6051800},            // Venus
    {6378137, 6356752.314140347},  // Earth
    {3396190, 3376200},            // Mars
    {71492000, 66854000},          // Jupiter
    {60268000, 54364000},          // Saturn
    {25559000, 24973000},          // Uranus
    {24764000, 24341000},          // Neptune
    {1188300, 1188300},            // Pluto
    {1737400, 1737400},            // Moon
    {1821490, 1821490},            // Io
    {1560800, 1560800},            // Europa
    {2631200, 2631200},            // Ganymede
    {2410300, 2410300},            // Callisto
};

constexpr double kDiameterAtZeroMagnitude = 1.3e6;  // metres, for an albedo of 1

// Guards the table lookups. Body numbers are row numbers, so rows must keep their order.
bool has_figure(int body) {
    return body >= 0 && body < std::ssize(kBodyFigures);
}

/// The real root v of Borkowski's resolvent cubic v^3 + 3 p v + 2 q = 0, for q <= 0.
double resolvent_root(double p, double q) {
    const double discriminant = cube(p) + square(q);
    // A negative discriminant implies p < 0, so the square roots are real; fmin stops rounding
    // from pushing the argument of acos above 1. For p = -1, q = -0.5 the root is 2 cos 20 degrees
    // = 1.879.
    if (discriminant < 0)
        return 2 * std::sqrt(-p) * std::cos(std::acos(std::fmin(q / (p * std::sqrt(-p)), 1)) / 3);
    // Also keeps p = q = 0 from dividing zero by zero below.
    if (q == 0)
        return 0;
    // Cardano's difference of two cube roots, rearranged so that nothing cancels.
    const double root_squared = square(std::cbrt(std::sqrt(discriminant) - q));
    return -2 * q / (root_squared + p + square(p) / root_squared);
}

/// `parallax_to_geodetic_latitude` for r >= 0 and z >= 0.
GeodeticPlace first_quadrant_place(double a, double b, double r, double z) {
    // On the axis the divisions by r below would fail; the height is then counted from the pole.
    if (r == 0)
        return {kHalfPi, z - b};
    if (a == b)
        return {std::atan2(z, r), std::hypot(r, z) - a};
    const double steepness = b * z / (a * r);
    const double flattening = (a - b) * (a + b) / (a * r);
    const double e = steepness - flattening;
    const double f = steepness + flattening;
    // The second argument is a product of two terms that are not negative, so it meets the
    // condition q <= 0.
    const double v = resolvent_root(4 * (e * f + 1) / 3, -8 * steepness * flattening);
    const double root = std::sqrt(e * e + v);
    // For e < 0, root + e would cancel; since root^2 - e^2 = v, it equals v / (root - e).
    const double g = (e < 0 ? v / (root - e) : root + e) / 2;
    const double excess = (f - v * g) / root;
    const double t = excess / (std::sqrt(g * g + excess) + g);  // tan of half the reduced colatitude
    const double normal_r = 2 * b * t;
    const double normal_z = a * (1 - t * t);
    return {std::atan2(normal_z, normal_r),
            ((r - a * t) * normal_r + (z - b) * normal_z) / std::sqrt(square(normal_r) + square(normal_z))};
}

}  // namespace

double body_equatorial_radius(int body) {
    return has_figure(body) ? kBodyFigures[body].equatorial_radius : 0;
}

double body_axis_ratio(int body) {
    return has_figure(body) ? kBodyFigures[body].polar_radius / kBodyFigures[body].equatorial_radius : 1;
}

ParallaxConstants latitude_to_parallax_constants(double latitude, double altitude, double equatorial_radius,
                                                 double polar_radius) {
    const double ratio = polar_radius / equatorial_radius;
    const double height = altitude / equatorial_radius;
    // For the Earth at 45 degrees this is 44.904 degrees, and at sea level the constants are
    // 0.70829 and 0.70355.
    const double reduced_latitude = std::atan2(ratio * std::sin(latitude), std::cos(latitude));
    return {std::cos(reduced_latitude) + height * std::cos(latitude),
            ratio * std::sin(reduced_latitude) + height * std::sin(latitude)};
}

ParallaxConstants station_parallax_constants(double latitude, double altitude, int body) {
    if (!has_figure(body))
        return {};
    const BodyFigure& figure = kBodyFigures[body];
    return latitude_to_parallax_constants(latitude, altitude, figure.equatorial_radius, figure.polar_radius);
}

ParallaxConstants parallax_from_lat_alt(double latitude, double altitude, int body) {
    const ParallaxConstants in_radii = station_parallax_constants(latitude, altitude, body);
    const double radius = body_equatorial_radius(body) / kMetresPerAu;
    return {in_radii.rho_cos_phi * radius, in_radii.rho_sin_phi * radius};
}

GeodeticPlace lat_alt_from_parallax(double rho_cos_phi, double rho_sin_phi, int body) {
    // The equatorial radius is the unit here, so the axis ratio serves as the polar radius and the
    // altitude is scaled to metres afterwards. An unknown body counts as a sphere and gets
    // altitude 0.
    const GeodeticPlace place =
        parallax_to_geodetic_latitude(1, body_axis_ratio(body), rho_cos_phi, rho_sin_phi);
    return {place.latitude, place.altitude * body_equatorial_radius(body)};
}

GeodeticPlace parallax_to_geodetic_latitude(double a, double b, double r, double z) {
    GeodeticPlace place = first_quadrant_place(a, b, std::fabs(r), std::fabs(z));
    // Mirrors r before z, so that with both negative the latitude is -(pi - latitude), within
    // [-pi, pi].
    if (r < 0)
        place.latitude = kPi - place.latitude;
    if (z < 0)
        place.latitude = -place.latitude;
    return place;
}

double diameter_from_abs_mag(double abs_mag, double albedo) {
    // Five magnitudes make a factor of ten: H = 10 with albedo 0.25 gives 1.3e6 * 0.01 / 0.5 =
    // 26,000 m.
    return kDiameterAtZeroMagnitude * std::pow(0.1, abs_mag / 5) / std::sqrt(albedo);
}

}  // namespace zelvanor
