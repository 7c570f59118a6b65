#include "engine/initial/satellite_guess.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/initial/gauss.h"
#include "engine/initial/line_of_sight.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// Radians a day, at the edge of the Earth's sphere of influence.
constexpr double kSlowestEarthSatellite = 2 * kRadiansPerDegree;

/// The median over successive observations, in radians a day.
double typical_motion(std::span<const ObservationRecord> observations) {
    std::vector<double> rates;
    for (size_t i = 1; i < observations.size(); ++i) {
        const ObservationRecord &before = observations[i - 1], &after = observations[i];
        if (after.jd > before.jd)
            rates.push_back(vec3_length(after.vect - before.vect) / (after.jd - before.jd));
    }
    std::sort(rates.begin(), rates.end());
    return rates.empty() ? 0 : rates[rates.size() / 2];
}

/// Equal at both ends, from low orbit to well beyond the Moon.
std::vector<EndDistances> distances_around_earth() {
    constexpr double kNearest = 500 / kKmPerAu, kFarthest = 0.01, kRatio = 1.3;
    std::vector<EndDistances> trials;
    for (double distance = kNearest; distance < kFarthest; distance *= kRatio)
        trials.push_back({distance, distance});
    return trials;
}

/// In front of and behind the planet, by multiples of how far the object is seen to its side.
std::vector<EndDistances> distances_around(int planet, const ObservationRecord& first,
                                           const ObservationRecord& last) {
    constexpr double kDepths[] = {-2, -1, -0.4, 0, 0.4, 1, 2};
    const Vec3 at_first = sky_plane_components(first, retarded_position(planet, first) - first.obs_posn);
    const Vec3 at_last = sky_plane_components(last, retarded_position(planet, last) - last.obs_posn);
    const double side = std::max(std::hypot(at_first.x, at_first.y), std::hypot(at_last.x, at_last.y));
    std::vector<EndDistances> trials;
    for (const double first_depth : kDepths)
        for (const double last_depth : kDepths)
            trials.push_back({at_first.z + first_depth * side, at_last.z + last_depth * side});
    return trials;
}

bool looks_into_hill_sphere(int planet, const ObservationRecord& obs) {
    const Vec3 position = retarded_position(planet, obs);
    const double hill_radius = vec3_length(position) * std::cbrt(body_mass_ratio(planet) / 3);
    return distance_at_body_range(obs, hill_radius, planet) > 0;
}

}  // namespace

bool may_be_near_earth(std::span<const ObservationRecord> observations) {
    return typical_motion(observations) > kSlowestEarthSatellite;
}

std::vector<int> possible_host_planets(std::span<const ObservationRecord> observations) {
    std::vector<int> planets;
    if (may_be_near_earth(observations))
        planets.push_back(kEarth);
    for (int planet = kMars; planet <= kPluto; ++planet) {
        const auto is_near = [planet](const ObservationRecord& obs) {
            return looks_into_hill_sphere(planet, obs);
        };
        if (2 * std::count_if(observations.begin(), observations.end(), is_near) > std::ssize(observations))
            planets.push_back(planet);
    }
    return planets;
}

double longest_satellite_arc(int planet, std::span<const ObservationRecord> observations) {
    constexpr double kLargestTurn = 1.5;  // radians
    if (planet == kEarth)
        return kLargestTurn / typical_motion(observations);
    double radius = 0;
    for (const ObservationRecord& obs : observations) {
        const Vec3 sky = sky_plane_components(obs, retarded_position(planet, obs) - obs.obs_posn);
        radius += std::hypot(sky.x, sky.y) / static_cast<double>(observations.size());
    }
    return 2 * kLargestTurn * std::sqrt(cube(radius) / body_gm(planet));
}

std::vector<EndDistances> satellite_trial_distances(int planet, std::span<const ObservationRecord> arc) {
    return planet == kEarth ? distances_around_earth() : distances_around(planet, arc.front(), arc.back());
}

double gauss_orbit_about(int body, std::span<const ObservationRecord> observations, OrbitVector& orbit,
                         int root) {
    std::vector<ObservationRecord> relative(observations.begin(), observations.end());
    for (ObservationRecord& obs : relative)
        obs.obs_posn -= retarded_position(body, obs);
    const double epoch = gauss_initial_orbit(relative, orbit, body_mass_ratio(body), root);
    if (epoch != 0)
        set_state(orbit, state_of(orbit) + get_body_position_velocity(epoch, body));
    return epoch;
}

}  // namespace zelvanor
