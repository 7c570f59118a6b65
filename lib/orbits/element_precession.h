#pragma once

namespace zelvanor {

/// The angles that orient an orbit, in radians.
struct OrbitOrientation {
    double incl = 0;
    double asc_node = 0;
    double arg_per = 0;
};

/// Refers angles from the mean ecliptic and equinox of one Julian year to those of another. The node and
/// the argument of perihelion are not reduced to one turn.
OrbitOrientation precess_ecliptic_angles(double year_from, double year_to, const OrbitOrientation& angles);

}  // namespace zelvanor
