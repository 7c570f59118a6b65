#pragma once
/// Leaving out the observations that an orbit does not fit. Residuals are those of the last `set_locs`.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// The length of an observation's residual vector, in its own sigmas.
double residual_in_sigmas(const ObservationRecord& obs);

/// The residual, in sigmas, beyond which one of the included observations stands out from the others as a
/// blunder, however poor the fit as a whole may be.
double blunder_threshold(std::span<const ObservationRecord> observations);

/// Includes exactly those observations whose residual is below `limit`, in sigmas or in arcseconds, and
/// returns how many changed. Never-included observations and those without a measured value stay as they
/// are. Returns -1, and changes nothing, when fewer than three would be left.
int filter_obs_by_residual(std::span<ObservationRecord> observations, double limit,
                           bool in_arcseconds = false);

/// Rejects and recovers observations at `working_outlier_limit`, which is relaxed while it would cost a third
/// of the observations or half of the arc. True when anything changed.
bool sort_out_outliers(std::span<ObservationRecord> arc);

/// Up to four rounds of that, each followed by a refit of `orbit`, which is at `epoch`.
void reject_outliers(std::span<ObservationRecord> arc, OrbitVector& orbit, double epoch);

}  // namespace zelvanor
