#pragma once
/// A tracklet is one station's run of observations of an object within a night.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// Makes the tracklet of the observation at `index` the selection (`OBS_SELECTED`), and returns its size.
/// An ADES tracklet identifier decides where there is one, else the spacing in time.
int select_tracklet(std::span<ObservationRecord> observations, int index);

}  // namespace zelvanor
