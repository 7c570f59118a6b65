#pragma once
/// The one number by which candidate orbits are compared; lower is better. It is half the weighted RMS of
/// the residuals, as the last `set_locs` left them, plus terms that favour the orbits of known minor planets.

#include <span>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Added for a closed orbit whose pericentre lies inside the central body.
inline constexpr double kBuriedPericentrePenalty = 10000;

/// The score of something that is no orbit.
inline constexpr double kFailedScore = 1e30;

double score_candidate_orbit(std::span<const ObservationRecord> observations, const OrbitVector& orbit,
                             double epoch);

/// Whether an orbit is bound to a planet or to the Moon.
bool is_satellite_orbit(const OrbitVector& orbit, double epoch);

/// Whether an orbit is clearly not bound even to the Sun.
bool is_unbound_orbit(const OrbitVector& orbit, double epoch);

/// Whether an orbit earns `kBuriedPericentrePenalty`.
bool has_buried_pericentre(const OrbitVector& orbit, double epoch);

/// The score of an orbit at the time of the first observation, plus the misses of a constraint text for
/// elements about `center`.
double evaluate_orbit_with_constraints(std::span<const ObservationRecord> observations,
                                       const OrbitVector& orbit, int center, std::string_view constraints);

/// How crowded with known minor planets a semimajor axis (AU) and an inclination (degrees) are: 0 to 94,
/// on a logarithmic scale.
double minor_planet_density(double semimajor_axis, double inclination);

/// 1 when `a` is the greater, else -1.
int compare_doubles(double a, double b);

}  // namespace zelvanor
