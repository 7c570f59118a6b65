#pragma once
/// Sizes and shapes of the bodies an observer can stand on, and places on them. Bodies are
/// 0 the Sun, 1-9 Mercury to Pluto, 10 the Moon, 11-14 Io to Callisto. Latitudes are in radians.

namespace zelvanor {

/// In metres; 0 for an unknown body. The Earth's figure is the GRS80 ellipsoid.
double body_equatorial_radius(int body);

/// Polar over equatorial radius; 1 for spheres and unknown bodies.
double body_axis_ratio(int body);

/// A place's distance from the rotation axis and its height above the equatorial plane.
struct ParallaxConstants {
    double rho_cos_phi = 0;
    double rho_sin_phi = 0;
};

/// Geodetic latitude, and height above the ellipsoid.
struct GeodeticPlace {
    double latitude = 0;
    double altitude = 0;
};

/// Parallax constants in equatorial radii; the three lengths share any one unit.
ParallaxConstants latitude_to_parallax_constants(double latitude, double altitude, double equatorial_radius,
                                                 double polar_radius);

/// Parallax constants in *equatorial radii* of `body` for an altitude in metres, as a station
/// record holds them; zeros for an unknown body.
ParallaxConstants station_parallax_constants(double latitude, double altitude, int body);

/// Parallax constants in *AU* for an altitude in metres; zeros for an unknown body.
ParallaxConstants parallax_from_lat_alt(double latitude, double altitude, int body);

/// The place, with its altitude in metres, for parallax constants in *equatorial radii*.
GeodeticPlace lat_alt_from_parallax(double rho_cos_phi, double rho_sin_phi, int body);

/// For the point (r, z) and an ellipse with semi-axes a >= b along r and z: the direction of the
/// normal through the point and the signed distance along it, in the unit of a. For r < 0 the
/// latitude lies beyond a right angle. Closed form of Borkowski (1989, Bull. Geod. 63, 50).
GeodeticPlace parallax_to_geodetic_latitude(double a, double b, double r, double z);

/// A minor planet's diameter in metres from its absolute magnitude H and geometric albedo.
double diameter_from_abs_mag(double abs_mag, double albedo);

}  // namespace zelvanor
