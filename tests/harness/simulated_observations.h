#pragma once
/// Observations of a known orbit from real stations, for the cases that no file at hand covers.

#include <string_view>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/initial/object_loader.h"
#include "engine/variants/observation_noise.h"
#include "lib/support/scoped_value.h"
#include "obs/stations/observer_position.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {

/// Runs of exposures; times are days from `kSampleEpoch`.
struct Schedule {
    std::vector<double> starts;
    int exposures = 3;
    double spacing = 0.02;
    std::string_view station = "568";
    double sigma = 0.3;  ///< arcseconds
};

/// Heliocentric, for elements about a planet.
inline OrbitVector satellite_orbit(int planet, SampleElements elements) {
    elements.gm = body_gm(planet);
    return make_orbit_vector(state_of(sample_orbit(elements)) +
                             get_body_position_velocity(kSampleEpoch, planet));
}

inline OrbitVector orbit_at(OrbitVector orbit, double epoch, double jd) {
    propagate_orbit_double(orbit, epoch, jd);
    return orbit;
}

/// Of an orbit at `kSampleEpoch`, with `noise` times their sigmas, and no trace of the orbit left in them.
inline std::vector<ObservationRecord> simulate(const OrbitVector& orbit, const Schedule& schedule,
                                               double noise = 0) {
    std::vector<ObservationRecord> observations;
    for (const double start : schedule.starts) {
        for (int i = 0; i < schedule.exposures; ++i) {
            ObservationRecord& obs = observations.emplace_back();
            obs.jd = kSampleEpoch + start + i * schedule.spacing;
            obs.posn_sigma_1 = obs.posn_sigma_2 = schedule.sigma;
            schedule.station.copy(obs.mpc_code, 3);
            obs.obs_posn = get_body_position_velocity(obs.jd, kEarth).position;
            if (!is_from_sungrazer_site(obs))
                set_obs_location(obs);
        }
    }
    const ScopedValue all_planets(perturber_mask, kPlanetsAndMoon);
    std::vector<ObservationRecord> computed = observations;
    set_locs(orbit, kSampleEpoch, computed);
    for (size_t i = 0; i < observations.size(); ++i) {
        observations[i].ra = computed[i].computed_ra;
        observations[i].dec = computed[i].computed_dec;
        set_obs_vector(observations[i]);
    }
    if (noise > 0)
        static_cast<void>(add_noise_to_observations(observations, noise));
    return observations;
}

inline LoadedObject solve_from_scratch(std::vector<ObservationRecord> observations) {
    LoadedObject object;
    object.observations = std::move(observations);
    get_initial_orbit(object.observations, object);
    return object;
}

}  // namespace zelvanor
