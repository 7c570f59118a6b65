/*
 * Fits one absolute magnitude to a set of observations in two stages. The strict fit averages the
 * included magnitudes, each less the offset that its distances and band give, then adds the
 * offsets back to fill in computed_mag. Where that yields 0, the same fit runs again on altered
 * copies, and only computed_mag is taken over from them.
 */
#include "engine/fitting/absolute_magnitude.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fitting/magnitude_law.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "obs/loading/object_nature.h"

namespace zelvanor {
namespace {

constexpr double kAssumedMagnitudeSigma = 5;

void log_unknown_band(const ObservationRecord& obs) {
    if (observation_line_hook.rebuild_line) {
        debug_log("Unknown band '%s'\n", observation_line_hook.rebuild_line(obs).c_str());
        return;
    }
    const std::string date =
        format_time_text(tt_to_utc_jd(obs.jd), kNumericDateFlags | kDateFormDays | date_decimals(5));
    debug_log("Unknown band '%s %s %.2f %c %s'\n", obs.packed_id, date.c_str(), obs.obs_mag, obs.mag_band,
              obs.mpc_code);
}

/// Apparent minus absolute magnitude in the observation's band; nothing without computed distances.
std::optional<double> predicted_offset(const ObservationRecord& obs) {
    const double observer_sun = vec3_length(obs.obs_posn);
    if (obs.r == 0 || obs.solar_r == 0 || observer_sun == 0)
        return std::nullopt;
    bool warned = false;
    const double offset =
        magnitude_offset(obs.solar_r, obs.r, observer_sun) - band_correction(obs.mag_band, &warned);
    // An unknown band is only logged; the offset still counts with whatever correction came back.
    if (warned)
        log_unknown_band(obs);
    // A single NaN in the sums would spoil the mean for all observations.
    return std::isfinite(offset) ? std::optional(offset) : std::nullopt;
}

// The test on mag_sigma keeps the weight 1/sigma from dividing by zero. For a comet, magnitudes of
// different bands are not mixed.
bool counts_in_fit(const ObservationRecord& obs) {
    return has_magnitude(obs) && obs.is_included && obs.mag_sigma > 0 &&
           (!object_nature.comet_flag || obs.mag_band == object_nature.comet_magnitude_band);
}

bool has_comet_band(const ObservationRecord& obs) {
    return obs.mag_band == 'N' || obs.mag_band == 'T';
}

/// Loosens the demands on `copies` step by step until they give a magnitude.
double fit_with_assumptions(std::span<ObservationRecord> copies) {
    for (ObservationRecord& obs : copies)
        obs.is_included = true;
    double abs_mag = fit_absolute_magnitude(copies);

    const char band = object_nature.comet_flag ? object_nature.comet_magnitude_band : 'V';
    // One 'N' or 'T' among the copies is enough to leave the bands as they are, even if the fit
    // found nothing.
    if (abs_mag == 0 && object_nature.comet_flag &&
        std::none_of(copies.begin(), copies.end(), has_comet_band)) {
        for (ObservationRecord& obs : copies)
            obs.mag_band = band;
        abs_mag = fit_absolute_magnitude(copies);
    }

    const double default_mag = setting_as_double("DEFAULT_V_MAG");
    if (abs_mag == 0 && default_mag != 0) {
        for (ObservationRecord& obs : copies) {
            // Equal sigmas cancel out of the weighted mean, which becomes the default less the
            // mean offset: 20 with offsets of 3 and 5 gives 16.
            obs.obs_mag = default_mag;
            obs.mag_sigma = kAssumedMagnitudeSigma;
            obs.mag_band = band;
        }
        abs_mag = fit_absolute_magnitude(copies);
    }
    return abs_mag;
}

}  // namespace

double fit_absolute_magnitude(std::span<ObservationRecord> observations) {
    double sum = 0;
    double weight = 0;
    for (ObservationRecord& obs : observations) {
        const std::optional<double> offset = predicted_offset(obs);
        // Holds only the offset until the last loop adds the magnitude. With 18 at offset 2 and
        // sigma 0.5, and 19 at offset 4 and sigma 1, the fit is (32 + 15) / 3 = 15.67, and this
        // field ends as 17.67 and 19.67.
        obs.computed_mag = offset.value_or(0);
        if (offset && counts_in_fit(obs)) {
            sum += (obs.obs_mag - *offset) / obs.mag_sigma;
            weight += 1 / obs.mag_sigma;
        }
    }
    const double fitted = weight == 0 ? 0 : sum / weight;
    const double abs_mag = fixed_absolute_magnitude == 0 ? fitted : fixed_absolute_magnitude;
    for (ObservationRecord& obs : observations)
        obs.computed_mag = abs_mag == 0 ? 0 : obs.computed_mag + abs_mag;
    return abs_mag;
}

double assume_absolute_magnitude(std::span<ObservationRecord> observations) {
    std::vector<ObservationRecord> copies(observations.begin(), observations.end());
    const double abs_mag = fit_with_assumptions(copies);
    // Without a result the caller's computed_mag stays as it was, which after a failed strict fit
    // is 0.
    if (abs_mag != 0)
        for (size_t i = 0; i < copies.size(); ++i)
            observations[i].computed_mag = copies[i].computed_mag;
    return abs_mag;
}

double absolute_magnitude_or_default(std::span<ObservationRecord> observations) {
    const double abs_mag = fit_absolute_magnitude(observations);
    return abs_mag != 0 ? abs_mag : assume_absolute_magnitude(observations);
}

}  // namespace zelvanor
