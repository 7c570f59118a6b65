#pragma once
/// Placing an object on the line of sight of an observation. Distances are in AU unless said otherwise.

#include <optional>

#include "lib/frames/matrix3.h"
#include "lib/frames/vector3.h"
#include "obs/observation.h"

namespace zelvanor {

/// The distance that stands for "the line of sight does not get there".
inline constexpr double kNoCrossing = -1;

/// The body (0 the Sun, 1 to 9 the planets, 10 the Moon) from which `transfer_orbit_at_body_range` and the
/// extended Herget step measure distances.
inline int distance_center_body = 0;

/// Puts the object at distance `r` from the observer: sets `r`, `obj_posn` and `solar_r`.
void set_obs_distance(ObservationRecord& obs, double r);

/// The observer's distance from the far point of the line of sight that is `distance` from the Sun:
/// negative when that is behind the observer, `kNoCrossing` when there is none.
double distance_at_solar_range(const ObservationRecord& obs, double distance);

/// The same for a body numbered as `distance_center_body`, at the time of the observation.
double distance_at_body_range(const ObservationRecord& obs, double distance, int body);

/// Where body 0 to 10 was when the light that reaches the observer left it; heliocentric.
Vec3 retarded_position(int body, const ObservationRecord& obs);

/// The components of a vector across the line of sight (first parallel to the ecliptic, then at right
/// angles to that) and along it.
Vec3 sky_plane_components(const ObservationRecord& obs, const Vec3& vector);

/// A right-handed frame, by rows: the direction of `vector`, a direction parallel to the ecliptic, and the
/// third. Nothing for the zero vector.
std::optional<Matrix3> unit_vector_and_frame(const Vec3& vector);

/// Kilometres from the observer to where the line of sight leaves the Earth's umbra; `kNoCrossing` when it
/// misses the cone.
double earth_umbra_distance(const ObservationRecord& obs);

}  // namespace zelvanor
