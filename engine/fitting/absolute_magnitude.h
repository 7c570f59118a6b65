// The absolute magnitude that fits the observed magnitudes: H, or the comet magnitude of the band
// in use. The distances are those the last `set_locs` left in the observations. A result of
// exactly 0 means that there is none.
#pragma once

#include <span>
#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// The way up to the writer of 80-column lines, which lives above the engine: the log shows an
/// observation in an unknown band as its line. The output layer installs the writer; until then the
/// log gives the line's main fields.
struct ObservationLineHook {
    std::string (*rebuild_line)(const ObservationRecord& obs) = nullptr;
};
inline ObservationLineHook observation_line_hook;

/// Mean of the included magnitudes reduced to unit distances, weighted by 1/sigma, or
/// `fixed_absolute_magnitude` when that is set. Sets every `computed_mag` (0 without a result).
double fit_absolute_magnitude(std::span<ObservationRecord> observations);

/// The fallback for a fit without a result: takes in the excluded observations, then (comets
/// without any 'N' or 'T' magnitude) all bands, then assumes DEFAULT_V_MAG for every observation.
/// Changes nothing but `computed_mag`.
double assume_absolute_magnitude(std::span<ObservationRecord> observations);

/// `fit_absolute_magnitude`, and when that gives nothing, `assume_absolute_magnitude`.
double absolute_magnitude_or_default(std::span<ObservationRecord> observations);

}  // namespace zelvanor
