#pragma once

#include <span>
#include <string>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

/// Five lines about one observation: geometry; motion; distances, magnitudes and time; position sigmas,
/// reference, altitudes and catalogue; the other sigmas, biases and time tags. `alternative` puts diagnostic
/// values in the place of some of these.
std::vector<std::string> format_observation_facts(std::span<const ObservationRecord> observations,
                                                  size_t index, bool alternative);

}  // namespace zelvanor
