/*
 * Measures how far computed places lie from observed ones, in sigmas or in arcseconds. The sigma
 * path branches on `is_radar`: radar takes its values from `compute_radar_details`, while an
 * optical observation has its motion residuals turned onto the axes of an error ellipse. The
 * weighted RMS goes through the sigma path, the plain RMS and the maximum through
 * `total_residual_arcsec`. Nothing is kept between calls, so the results belong to whatever orbit
 * last filled the observations.
 */
#include "engine/fitting/residuals.h"

#include <algorithm>
#include <cmath>

#include "lib/support/constants.h"
#include "obs/radar_details.h"

namespace zelvanor {
namespace {

SigmaResiduals radar_residuals(const ObservationRecord& obs) {
    const RadarDetails radar = compute_radar_details(obs);
    SigmaResiduals residuals;
    // A measurement without a sigma cannot be weighed, and counts as absent.
    const auto in_sigmas = [&](double observed, double computed, double sigma) {
        if (observed == 0 || sigma == 0)
            return 0.;
        // Only a measurement that is present raises the count, so an observation with a delay but
        // no Doppler shift weighs as one residual in the weighted RMS.
        ++residuals.count;
        return (observed - computed) / sigma;
    };
    residuals.first = in_sigmas(radar.observed_delay, radar.computed_delay, radar.delay_sigma);
    residuals.second = in_sigmas(radar.observed_doppler, radar.computed_doppler, radar.doppler_sigma);
    return residuals;
}

// Turns the residual through the tilt before dividing: at tilt 0 the first value is the
// declination residual over `sigma_1`, the second the right ascension residual over `sigma_2`.
// Neither sigma may be zero.
SigmaResiduals optical_residuals(const MotionDetails& motion, const ErrorEllipse& ellipse) {
    const double sin_tilt = std::sin(ellipse.tilt), cos_tilt = std::cos(ellipse.tilt);
    return {.first = (sin_tilt * motion.ra_resid + cos_tilt * motion.dec_resid) / ellipse.sigma_1,
            .second = (cos_tilt * motion.ra_resid - sin_tilt * motion.dec_resid) / ellipse.sigma_2,
            .count = 2};
}

}  // namespace

SigmaResiduals get_residuals_in_sigmas(const ObservationRecord& obs) {
    if (is_radar(obs))
        return radar_residuals(obs);
    const MotionDetails motion = compute_obs_motion(obs);
    return optical_residuals(motion, get_obs_sigmas(obs, motion));
}

SigmaResiduals get_residuals_in_sigmas(const ObservationRecord& obs, const ErrorEllipse& ellipse) {
    return is_radar(obs) ? radar_residuals(obs) : optical_residuals(compute_obs_motion(obs), ellipse);
}

ErrorEllipse get_obs_sigmas(const ObservationRecord& obs, const MotionDetails& motion) {
    const ErrorEllipse ellipse{obs.posn_sigma_1, obs.posn_sigma_2, obs.posn_sigma_theta};
    if (obs.flags & OBS_SIGMAS_AS_GIVEN)
        return ellipse;
    const double minutes = obs.time_sigma * kMinutesPerDay;
    return widen_ellipse_for_time_error(ellipse, motion.dec_rate * minutes, motion.ra_rate * minutes);
}

double total_residual_arcsec(const ObservationRecord& obs) {
    // The cosine turns a difference in right ascension into a distance on the sky: at declination
    // 60 degrees, 10 arcseconds count as 5.
    return std::hypot(obs.computed_dec - obs.dec, std::cos(obs.computed_dec) * (obs.computed_ra - obs.ra)) *
           kArcsecPerRadian;
}

double max_included_residual(std::span<const ObservationRecord> observations) {
    double largest = 0;
    for (const ObservationRecord& obs : observations)
        if (obs.is_included)
            largest = std::max(largest, total_residual_arcsec(obs));
    return largest;
}

double rms_of_residuals(std::span<const ObservationRecord> observations) {
    double sum = 0;
    int n_residuals = 0;
    for (const ObservationRecord& obs : observations)
        if (obs.is_included && !is_radar(obs)) {
            sum += square(total_residual_arcsec(obs));
            // Two coordinates per observation: a single one that is off by 3 and 4 arcseconds
            // gives sqrt(25 / 2), about 3.5.
            n_residuals += 2;
        }
    return n_residuals == 0 ? 0 : std::sqrt(sum / n_residuals);
}

WeightedRms weighted_rms_with_count(std::span<const ObservationRecord> observations) {
    double sum = 0;
    int n_residuals = 0;
    for (const ObservationRecord& obs : observations)
        if (obs.is_included) {
            const SigmaResiduals residuals = get_residuals_in_sigmas(obs);
            sum += residuals.chi_squared();
            n_residuals += residuals.count;
        }
    return {n_residuals == 0 ? 0 : std::sqrt(sum / n_residuals), n_residuals};
}

}  // namespace zelvanor
