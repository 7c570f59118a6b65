// Orbits and noise-free observations to try the engine on.
#pragma once

#include <vector>

#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "lib/frames/ecliptic.h"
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

/// Where an object passes a point over the equator (of J2000) of the Earth or the Moon.
struct SurfacePass {
    int body = kEarth;
    double jd = kSampleEpoch;           ///< TT
    double altitude_km = 0;             ///< above the Earth's ellipsoid, or the Moon's sphere
    double km_per_s = 12;               ///< relative to the body; negative to go away from it
    double degrees_from_vertical = 60;  ///< 90 to pass level, at the pericentre
};

/// The orbit at `kSampleEpoch` of an object that makes that pass, integrated under the present force model.
inline OrbitVector orbit_through(const SurfacePass& pass) {
    const double radius_km = pass.body == kEarth ? 6378.137 : 1737.4;  // GRS80; IAU 2015
    const double angle = pass.degrees_from_vertical * kRadiansPerDegree;
    const Vec3 out{std::cos(1.), std::sin(1.), 0}, along{-out.y, out.x, 0};
    const StateVector relative{
        out * ((radius_km + pass.altitude_km) / kKmPerAu),
        (along * std::sin(angle) - out * std::cos(angle)) * (pass.km_per_s * kSecondsPerDay / kKmPerAu)};
    OrbitVector orbit = make_orbit_vector(get_body_position_velocity(pass.jd, pass.body) +
                                          equatorial_to_ecliptic_j2000(relative));
    propagate_orbit_double(orbit, pass.jd, kSampleEpoch);
    return orbit;
}

}  // namespace zelvanor
