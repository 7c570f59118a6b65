#pragma once
/// First orbits of objects that circle a planet, which methods made for the Sun seldom find.

#include <span>
#include <vector>

#include "engine/initial/herget.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// True when the object moves fast enough to be inside the Earth's sphere of influence.
bool may_be_near_earth(std::span<const ObservationRecord> observations);

/// The planets that the object might belong to: the Earth when it moves fast, another when it stays in front
/// of that planet's sphere of influence.
std::vector<int> possible_host_planets(std::span<const ObservationRecord> observations);

/// Days in which a satellite of that planet that moves like this covers well under half of its orbit.
double longest_satellite_arc(int planet, std::span<const ObservationRecord> observations);

/// Distances at the two ends of an arc from which Herget's method may find a satellite of the planet.
std::vector<EndDistances> satellite_trial_distances(int planet, std::span<const ObservationRecord> arc);

/// `gauss_initial_orbit` with a planet, or the Sun, as the only attracting body. `orbit` is heliocentric.
double gauss_orbit_about(int body, std::span<const ObservationRecord> observations, OrbitVector& orbit,
                         int root);

}  // namespace zelvanor
