// "excluded.txt": the observations that the user wants left out in later runs, a section per object.
#pragma once

#include <optional>
#include <span>

#include "obs/observation.h"

namespace zelvanor {

inline constexpr double kDefaultOutlierLimit = 3;

/// The residual, in sigmas, beyond which an observation of the loaded object is an outlier.
inline double working_outlier_limit = kDefaultOutlierLimit;

/// Sets `working_outlier_limit` from OUTLIER_REJECTION_LIMIT.
void reset_working_outlier_limit();

/// Excludes for good the observations that the object's section lists, and returns their number.
/// `working_outlier_limit` is reset, then set by a "# Outlier rejection " line of the section.
int read_excluded_obs_file(std::span<ObservationRecord> observations);

/// Rewrites the object's section to list the observations that are not included, and returns their
/// number. When the file cannot be written, the user is told and nothing is returned.
std::optional<int> write_excluded_obs_file(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
