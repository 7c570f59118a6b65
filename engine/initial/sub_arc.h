#pragma once
/// Choosing the stretch of observations from which an initial orbit is best found.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// Of the stretches that last at most `longest_span` days and cross less than 45 degrees of sky, the one that
/// is longest and most curved, since curvature is what gives away the distance. A single observation when no
/// two of different times are that close. The observations are usable ones, and there must be some.
std::span<ObservationRecord> best_sub_arc(std::span<ObservationRecord> observations, double longest_span);

}  // namespace zelvanor
