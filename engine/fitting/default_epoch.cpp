#include "engine/fitting/default_epoch.h"

#include <cmath>

#include "obs/observation_range.h"

namespace zelvanor {

double default_epoch(std::span<const ObservationRecord> observations) {
    if (observations.empty())
        return 0;
    const ObservationRange arc = get_included_range(observations);
    const double first = observations[arc.first].jd;
    const double last = observations[arc.last].jd;
    const double midnight = std::floor(last) + 0.5;
    const double midnight_before = midnight - 1;
    if (midnight > last && midnight - last > first - midnight_before)
        return midnight_before;
    return midnight;
}

}  // namespace zelvanor
