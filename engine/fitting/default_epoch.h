#pragma once
/// The epoch of the elements when nobody has chosen one.

#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// The last JD (TT) ending in .5 at or before the last included observation, or the next one when that
/// is nearer to an arc of less than a day. With nothing included the last observation serves as the arc;
/// an empty array gives 0.
double default_epoch(std::span<const ObservationRecord> observations);

/// The epoch at which a fit or a search reports its elements when it is left to choose: the default one, or
/// the day before when `orbit` (at `epoch`) ends in an impact between the last observation and that.
double epoch_to_use(std::span<const ObservationRecord> observations, const OrbitVector& orbit, double epoch);

}  // namespace zelvanor
