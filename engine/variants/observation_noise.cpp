/*
 * Replaces the positions, magnitudes and times of non-radar observations by random draws around
 * them, after copying the whole span, and later writes the copied fields back. The caller holds
 * the copy between the two calls and returns it with the same span in the same order, because
 * records are matched by index. The draws come from the shared random stream, so the order of the
 * observations affects the outcome.
 */
#include "engine/variants/observation_noise.h"

#include <cmath>

#include "engine/variants/random_deviates.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {
namespace {

/// Along the ellipse's own axes, the first toward north at tilt 0: the first sigma on RA would swap them.
void add_position_noise(ObservationRecord& obs, double noise_factor) {
    const double along_first = rand_gaussian() * obs.posn_sigma_1 * noise_factor * kRadiansPerArcsec;
    const double along_second = rand_gaussian() * obs.posn_sigma_2 * noise_factor * kRadiansPerArcsec;
    const double sin_tilt = std::sin(obs.posn_sigma_theta);
    const double cos_tilt = std::cos(obs.posn_sigma_theta);
    // An offset along RA is an arc on the sky divided by cos(dec): at dec 60 degrees, 1 arcsec
    // east becomes 2 arcsec of RA. This line must use `dec` before the next one changes it.
    obs.ra += (along_first * sin_tilt + along_second * cos_tilt) / std::cos(obs.dec);
    obs.dec += along_first * cos_tilt - along_second * sin_tilt;
    set_obs_vector(obs);
}

}  // namespace

StoredRaDecs add_noise_to_observations(std::span<ObservationRecord> observations, double noise_factor) {
    StoredRaDecs stored_ra_decs(observations.begin(), observations.end());
    for (ObservationRecord& obs : observations) {
        if (is_radar(obs))  // its time is exact by definition, and it has no position
            continue;
        add_position_noise(obs, noise_factor);
        if (has_magnitude(obs))
            obs.obs_mag += rand_gaussian() * obs.mag_sigma;
        shift_observation_time(obs, rand_gaussian() * obs.time_sigma);
    }
    return stored_ra_decs;
}

void restore_stored_ra_decs(std::span<ObservationRecord> observations, const StoredRaDecs& stored_ra_decs) {
    ZELVANOR_ASSERT(stored_ra_decs.size() == observations.size());
    for (size_t i = 0; i < observations.size(); ++i) {
        ObservationRecord& obs = observations[i];
        const ObservationRecord& stored = stored_ra_decs[i];
        obs.ra = stored.ra;
        obs.dec = stored.dec;
        obs.vect = stored.vect;
        obs.obs_mag = stored.obs_mag;
        obs.jd = stored.jd;
        obs.obs_posn = stored.obs_posn;
        obs.obs_vel = stored.obs_vel;
    }
}

}  // namespace zelvanor
