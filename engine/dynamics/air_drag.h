#pragma once
/// The drag of an atmosphere that turns with the Earth.

#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// AU from the Earth's centre, 500 km above the equator: drag is left out beyond it.
inline constexpr double kAirDragReach = 0.0000459775260691595;

/// In kg/m^3, at an altitude in metres.
double atmospheric_density(double altitude);

/// In AU/day^2, for a geocentric state (ecliptic J2000) and an area-to-mass ratio in m^2/kg.
Vec3 air_drag(double jd, const StateVector& geocentric, double area_to_mass);

}  // namespace zelvanor
