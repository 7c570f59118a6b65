#pragma once

#include <span>
#include <string>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

/// Lines about several selected observations (at least one, in time order) out of `total`: the means and
/// standard deviations of their residuals, for exactly two optical ones their separation and the motion it
/// implies, and last their span of dates.
std::vector<std::string> format_selection_summary(std::span<const ObservationRecord* const> selected,
                                                  size_t total);

}  // namespace zelvanor
