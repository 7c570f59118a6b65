#pragma once
/// The first orbit of a short arc, as the most typical of a set of statistical-ranging orbits.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// Fills `sr_orbits` with the plausible ranging orbits of the included observations, the one nearest to their
/// median position first. False, with the store empty, when they are too few to describe an uncertainty.
bool fill_store_by_ranging(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
