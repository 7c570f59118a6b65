#pragma once
/// The epoch of the elements when nobody has chosen one.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// The last JD (TT) ending in .5 at or before the last included observation, or the next one when that
/// is nearer to an arc of less than a day. With nothing included the last observation serves as the arc;
/// an empty array gives 0.
double default_epoch(std::span<const ObservationRecord> observations);

/// The epoch at which a fit or a search reports its elements when it is left to choose.
inline double epoch_to_use(std::span<const ObservationRecord> observations) {
    return default_epoch(observations);
}

}  // namespace zelvanor
