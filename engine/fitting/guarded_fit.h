#pragma once
/// Least-squares steps for callers that have nobody to press the undo key.

#include <span>
#include <string_view>

#include "engine/fitting/full_improvement.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// One `full_improvement`. When it fails the orbit and its residuals are as before, no sigmas are available,
/// and the result is false.
bool improve_or_keep(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch,
                     std::string_view constraints = {}, SecondEpoch epoch_choice = SecondEpoch::kChoose,
                     double epoch2 = 0);

}  // namespace zelvanor
