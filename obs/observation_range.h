// Where the useful part of an observation array begins and ends. All arrays are in time order.
#pragma once

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// A gap longer than this separates two oppositions.
inline constexpr double kOppositionGapDays = 238.;

/// Indices of the two ends of a run of observations; `last` belongs to the run.
struct ObservationRange {
    int first = 0;
    int last = 0;
};

/// The "real" observations: those included in the fit whose distance `r` has been computed.
struct RealObsRange {
    int first = 0;
    int last = 0;
    int count = 0;  ///< real observations from `first` to `last`; when 0, so are both indices
};

/// Observer-object distances (AU) at the two ends of a `RealObsRange`; 0 when `count` is 0.
struct RealObsDistances {
    double first = 0.;
    double last = 0.;
    int count = 0;
};

/// The first and the last observation that `qualifies`. When none does both are the last
/// observation; an empty array gives 0 and 0.
template <typename Predicate>
ObservationRange range_where(std::span<const ObservationRecord> observations, Predicate qualifies) {
    ObservationRange range{0, observations.empty() ? 0 : static_cast<int>(observations.size()) - 1};
    while (range.first < range.last && !qualifies(observations[range.first]))
        ++range.first;
    while (range.last > range.first && !qualifies(observations[range.last]))
        --range.last;
    return range;
}

/// `range_where` for the observations that take part in the fit.
ObservationRange get_included_range(std::span<const ObservationRecord> observations);

/// As `get_included_range`, except that `last` is 0 when nothing is included, so that a loop
/// from `first` to `last` then visits nothing.
ObservationRange get_included_range_unbounded(std::span<const ObservationRecord> observations);

/// JD (TT) halfway between the first and the last included observation; 0 for an empty array.
double mid_arc_time(std::span<const ObservationRecord> observations);

RealObsRange get_real_obs_range(std::span<const ObservationRecord> observations);
RealObsDistances get_real_obs_distances(std::span<const ObservationRecord> observations);

/// How many observations take part in the fit.
int count_included(std::span<const ObservationRecord> observations);

/// True when `successor` follows `observation` by more than `kOppositionGapDays`.
bool is_last_obs_of_opposition(const ObservationRecord& observation, const ObservationRecord& successor);

/// Oppositions among all observations, included or not: one opens with the first observation more
/// than `kOppositionGapDays` after the start of the one before. At least 1.
int count_oppositions(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
