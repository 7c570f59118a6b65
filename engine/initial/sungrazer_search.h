#pragma once
/// First orbits of comets that only the Sun-watching spacecraft have seen. Their arcs are hours long and
/// their positions coarse, but nearly all belong to the Kreutz family.

#include <optional>
#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Of the retrograde parabolas through the two ends of the arc, the one whose perihelion lies nearest to that
/// of the Kreutz family, at the time of the first observation. Nothing when there is none.
std::optional<OrbitVector> most_kreutz_like_parabola(std::span<ObservationRecord> arc);

}  // namespace zelvanor
