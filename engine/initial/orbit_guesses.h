#pragma once
/// Orbits for objects that the general methods cannot serve: one observation, or a comet near the Sun.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Ecliptic J2000 direction of the perihelia of the Kreutz sungrazers, 282.81 and 35.22 degrees.
inline constexpr double kKreutzLongitude = 4.935965657565164;
inline constexpr double kKreutzLatitude = 0.6147049625524029;

/// Makes `initial_orbit` answer with the circular guess however many observations there are.
inline bool single_obs_guess_mode = false;

/// A circular prograde orbit of 2.2 AU through one line of sight. Returns its epoch (JD, TT).
double circular_guess_through(const ObservationRecord& obs, OrbitVector& orbit);

/// That orbit for the first usable observation, with the residuals set. Returns its epoch; or 0, with nothing
/// changed, when the array is empty or when two are usable and `single_obs_guess_mode` is off.
double single_obs_circular_guess(std::span<ObservationRecord> observations, OrbitVector& orbit);

enum ParabolaStatus : int { kParabolaTransferFailed = -3, kParabolaResidualsFailed = -4 };

/// The parabola from the first observation, which must be placed (`set_obs_distance`), to the line of sight
/// of the last, at the time of the first; sets the residuals. `solution` 0 or 1 chooses between the
/// approaching and the receding branch. Returns 0 or a `ParabolaStatus`.
int parabolic_orbit_search(std::span<ObservationRecord> observations, OrbitVector& orbit, int solution);

/// An inbound parabola with perihelion distance `q` (AU) in the Kreutz direction through one line of sight,
/// at the farther or the nearer of its two crossings. Returns the distance from the observer, and sets
/// `orbit` for the time at which the light left; or returns 0 when there is no crossing.
double kreutz_orbit_guess(const ObservationRecord& obs, OrbitVector& orbit, double q, bool far_crossing);

}  // namespace zelvanor
