#pragma once
/// The first orbit of an arc that least squares can handle: seed orbits from short stretches are grown over
/// the whole arc until one of them accounts for the observations.

#include <optional>
#include <span>

#include "engine/fitting/arc_growth.h"
#include "obs/observation.h"

namespace zelvanor {

/// The grown arc that fits most of these usable observations; nothing when no stretch yields an orbit.
std::optional<GrowingArc> search_long_arc(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
