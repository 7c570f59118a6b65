/*
 * Counts the included magnitudes by band and sets the comet fields of the shared `object_nature`
 * from the majority.
 */
#include "obs/loading/object_nature.h"

namespace zelvanor {

void decide_comet_magnitudes(std::span<const ObservationRecord> observations) {
    int nuclear = 0;
    int total = 0;
    int others = 0;
    for (const ObservationRecord& obs : observations)
        if (obs.is_included && has_magnitude(obs))
            ++(obs.mag_band == 'N' ? nuclear : obs.mag_band == 'T' ? total : others);

    // On a tie, say two N and two V, the others win; without magnitudes the earlier flag stands,
    // sungrazer sites aside.
    if (nuclear + total > others || all_obs_from_sungrazer_sites(observations))
        object_nature.comet_flag = true;
    else if (others > 0)
        object_nature.comet_flag = false;

    const bool one_kind_only = (nuclear > 0) != (total > 0);
    if (object_nature.comet_flag && one_kind_only)
        object_nature.comet_magnitude_band = nuclear > 0 ? 'N' : 'T';
}

}  // namespace zelvanor
