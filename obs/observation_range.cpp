/*
 * Reduces a time-ordered observation array to index ranges, counts and a mid time by linear scans,
 * keeping no state between calls. The included ranges come from `range_where`, which closes in
 * from both ends, while the real range takes a full pass because it also counts. The results are
 * plain indices, so they describe the array only as it was when scanned.
 */
#include "obs/observation_range.h"

#include <algorithm>

namespace zelvanor {

ObservationRange get_included_range(std::span<const ObservationRecord> observations) {
    return range_where(observations, [](const ObservationRecord& obs) { return obs.is_included; });
}

ObservationRange get_included_range_unbounded(std::span<const ObservationRecord> observations) {
    ObservationRange range = get_included_range(observations);
    // With nothing included, `range_where` leaves both indices on the last element, so testing
    // that element detects the case. For five excluded observations 4..4 becomes 4..0.
    if (!observations.empty() && !observations[range.last].is_included)
        range.last = 0;
    return range;
}

double mid_arc_time(std::span<const ObservationRecord> observations) {
    if (observations.empty())
        return 0;
    const ObservationRange range = get_included_range(observations);
    return (observations[range.first].jd + observations[range.last].jd) / 2;
}

RealObsRange get_real_obs_range(std::span<const ObservationRecord> observations) {
    RealObsRange range;
    for (int i = 0; i < std::ssize(observations); ++i) {
        if (!observations[i].is_included || observations[i].r == 0)
            continue;
        // The count before the increment is 0 only at the first hit, which alone sets `first`.
        if (range.count++ == 0)
            range.first = i;
        range.last = i;
    }
    return range;
}

RealObsDistances get_real_obs_distances(std::span<const ObservationRecord> observations) {
    const RealObsRange range = get_real_obs_range(observations);
    if (range.count == 0)
        return {};
    return {observations[range.first].r, observations[range.last].r, range.count};
}

int count_included(std::span<const ObservationRecord> observations) {
    return static_cast<int>(std::count_if(observations.begin(), observations.end(),
                                          [](const ObservationRecord& obs) { return obs.is_included; }));
}

bool is_last_obs_of_opposition(const ObservationRecord& observation, const ObservationRecord& successor) {
    return successor.jd - observation.jd > kOppositionGapDays;
}

int count_oppositions(std::span<const ObservationRecord> observations) {
    int count = 1;
    const ObservationRecord* opening = observations.data();
    for (const ObservationRecord& obs : observations) {
        // The gap is measured from the opening observation, not from the previous one: days 0, 200
        // and 300 give two oppositions, since 300 - 0 exceeds 238.
        if (obs.jd - opening->jd > kOppositionGapDays) {
            opening = &obs;
            ++count;
        }
    }
    return count;
}

}  // namespace zelvanor
