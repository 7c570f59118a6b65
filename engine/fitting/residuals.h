#pragma once
/// Measures of observed minus computed, from the fields that `set_locs` left in the observations.

#include <span>
#include <vector>

#include "lib/support/numbers.h"
#include "obs/motion_details.h"
#include "obs/observation.h"
#include "obs/weights/error_ellipse.h"

namespace zelvanor {

/// Optical: along the two axes of the error ellipse. Radar: delay, then Doppler shift; 0 where absent.
struct SigmaResiduals {
    double first = 0;
    double second = 0;
    int count = 0;  ///< how many of the two are present

    double chi_squared() const { return square(first) + square(second); }
};

SigmaResiduals get_residuals_in_sigmas(const ObservationRecord& obs);

/// Both values of every included observation, in order.
inline std::vector<double> included_residuals_in_sigmas(std::span<const ObservationRecord> observations) {
    std::vector<double> values;
    values.reserve(2 * observations.size());
    for (const ObservationRecord& obs : observations) {
        if (obs.is_included) {
            const SigmaResiduals residuals = get_residuals_in_sigmas(obs);
            values.insert(values.end(), {residuals.first, residuals.second});
        }
    }
    return values;
}

/// The same with a given ellipse in place of that of `get_obs_sigmas`.
SigmaResiduals get_residuals_in_sigmas(const ObservationRecord& obs, const ErrorEllipse& ellipse);

/// The error ellipse, widened by the motion during the time sigma unless the sigmas are to be used as given.
ErrorEllipse get_obs_sigmas(const ObservationRecord& obs, const MotionDetails& motion);

/// The distance on the sky between the observed and the computed place.
double total_residual_arcsec(const ObservationRecord& obs);

/// The largest total residual of an included observation, in arcseconds; 0 when there is none.
double max_included_residual(std::span<const ObservationRecord> observations);

/// The RMS per coordinate, in arcseconds, of the included optical observations; 0 when there is none.
double rms_of_residuals(std::span<const ObservationRecord> observations);

struct WeightedRms {
    double rms = 0;  ///< in sigmas
    int n_residuals = 0;
};

/// Over all included observations, radar too; zeros when there is none.
WeightedRms weighted_rms_with_count(std::span<const ObservationRecord> observations);

inline double weighted_rms_of_residuals(std::span<const ObservationRecord> observations) {
    return weighted_rms_with_count(observations).rms;
}

}  // namespace zelvanor
