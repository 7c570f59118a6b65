#pragma once
/// Finding the orbits that join a short arc to a night far from it. Years later, such an arc may not even say
/// how many revolutions the object has made, and least squares finds only the nearest answer, if any.

#include <span>
#include <vector>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// The orbits, at `epoch`, that fit both the included observations of `arc` and the `night`
/// nearly as well as any does, best first. `orbit` is one that fits the arc, and they share its central body.
std::vector<OrbitVector> link_across_gap(std::span<const ObservationRecord> arc,
                                         std::span<const ObservationRecord> night, const OrbitVector& orbit,
                                         double epoch);

}  // namespace zelvanor
