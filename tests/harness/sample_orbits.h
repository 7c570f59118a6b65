// Orbits and noise-free observations to try the engine on.
#pragma once

#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/fitting/computed_positions.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"

namespace zelvanor {

inline constexpr double kSampleEpoch = 2458849.5;

/// Angles are in degrees.
struct SampleElements {
    double q = 2.2;
    double ecc = 0.15;
    double incl = 8;
    double asc_node = 80;
    double arg_per = 350;
    double days_from_perihelion = 90;
    double gm = kSolarGm;
};

/// At `kSampleEpoch`. The default is a main-belt asteroid near opposition.
inline OrbitVector sample_orbit(const SampleElements& sample = {}) {
    ElementsRecord elements{.perih_time = kSampleEpoch - sample.days_from_perihelion,
                            .q = sample.q,
                            .ecc = sample.ecc,
                            .incl = sample.incl * kRadiansPerDegree,
                            .arg_per = sample.arg_per * kRadiansPerDegree,
                            .asc_node = sample.asc_node * kRadiansPerDegree};
    finish_orbit_elements(elements, sample.gm);
    return make_orbit_vector(elements_to_state_at_time(elements, kSampleEpoch));
}

/// Geocentric observations of an orbit at `kSampleEpoch`, evenly spread over the days around that epoch,
/// with sigmas of 0.5 arcsecond and the computed fields set.
inline std::vector<ObservationRecord> sample_observations(const OrbitVector& orbit, int count, double days) {
    std::vector<ObservationRecord> observations(count);
    for (int i = 0; i < count; ++i) {
        ObservationRecord& obs = observations[i];
        obs.jd = kSampleEpoch + days * (i / (count - 1.) - 0.5);
        const StateVector earth = get_body_position_velocity(obs.jd, kEarth);
        obs.obs_posn = earth.position;
        obs.obs_vel = earth.velocity;
        obs.posn_sigma_1 = obs.posn_sigma_2 = 0.5;
        obs.time_sigma = 1 / kSecondsPerDay;
    }
    set_locs(orbit, kSampleEpoch, observations);
    for (ObservationRecord& obs : observations) {
        obs.ra = obs.computed_ra;
        obs.dec = obs.computed_dec;
        set_obs_vector(obs);
    }
    return observations;
}

}  // namespace zelvanor
