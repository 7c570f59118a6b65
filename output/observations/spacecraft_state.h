#pragma once
/// Where a spacecraft was when it observed, in the terms in which observation files state it.

#include <optional>

#include "obs/observation.h"

namespace zelvanor {

/// Equatorial J2000, relative to the centre.
struct SpacecraftState {
    int center = kEarthOffsetCenter;  ///< JPL body code
    Vec3 position{};                  ///< AU
    std::optional<Vec3> velocity;     ///< AU/day; nothing when the file gave none
};

/// Nothing unless the observation is from a spacecraft and has its second line.
std::optional<SpacecraftState> spacecraft_state_of(const ObservationRecord& obs);

}  // namespace zelvanor
