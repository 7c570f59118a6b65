#pragma once
/// The first orbit of a short arc, as the most typical of a set of statistical-ranging orbits.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

enum class RangingStandard {
    kPlausible,      ///< likely orbits that fit to about a sigma
    kBestAvailable,  ///< the best that there are, as long as they fit to a few sigmas
};

/// Fills `sr_orbits` with the ranging orbits of the included observations, the one nearest to their median
/// position first. False, with the store empty, when they are too few to describe an uncertainty.
bool fill_store_by_ranging(std::span<const ObservationRecord> observations,
                           RangingStandard standard = RangingStandard::kPlausible);

/// Excludes, one at a time, up to a third of the observations, for as long as ranging fits the rest far
/// better without it. A least-squares orbit cannot tell which they are, as a short arc bends to any blunder.
void exclude_blunders_by_ranging(std::span<ObservationRecord> observations);

}  // namespace zelvanor
