#pragma once
/// Growing the included arc, from the stretch that an initial orbit fits toward all observations.

#include <span>

#include "engine/fitting/arc_growth.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Results of `extend_included_arc` when no residual was small and a single neighbour was taken.
inline constexpr int kTookEarlierNeighbour = -1;
inline constexpr int kTookLaterNeighbour = -2;

/// Includes the observations next to the included arc whose residuals are below `residual_limit` sigmas,
/// and those within one arc length that are below 2 sigmas, while the arc stays under `longest_span` days.
/// Failing that, includes the neighbour nearest in time. Returns how many were added (0 for none), or one
/// of the two values above.
int extend_included_arc(std::span<ObservationRecord> observations, double residual_limit,
                        double longest_span);

/// Includes all `usable` observations of the time that a grown sample covers, and fits `grown.orbit` to them
/// with outliers rejected.
void fit_all_of_grown_arc(std::span<ObservationRecord> usable, GrowingArc& grown);

/// Extends the arc and refits in turns, up to AUTO_ARC_LEN days and for as long as the fit holds, then
/// rejects outliers. Leaves the best `orbit` (still at `epoch`), the perturbers that its arc needs, and
/// the observations in time order. Returns the status of the closing `set_locs`.
int extend_arc_and_refit(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch);

}  // namespace zelvanor
