#include "engine/initial/long_arc_search.h"

#include "engine/dynamics/nearby_bodies.h"
#include "engine/fitting/arc_sample.h"
#include "engine/initial/search_cycles.h"

namespace zelvanor {

std::optional<GrowingArc> search_long_arc(std::span<const ObservationRecord> observations) {
    std::vector<ObservationRecord> sample = sample_observations(observations, kGrowthSampleSize);
    const auto seed = run_search_cycles(sample, 730);
    if (!seed)
        return std::nullopt;
    GrowingArc arc{sample, seed->orbit, seed->first_jd, (encountered_planets & ~kAutomaticPerturbers) | base_perturber_mask};
    include_only_between(arc.observations, seed->first_jd, seed->last_jd);
    grow_arc(arc);
    return arc;
}

}  // namespace zelvanor
