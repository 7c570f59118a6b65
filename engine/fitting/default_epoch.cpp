/*
 * Picks a Julian date ending in .5 near the end of the included arc, and moves it back a day if
 * the orbit would hit a body on the way there.
 */
#include "engine/fitting/default_epoch.h"

#include <cmath>

#include "engine/dynamics/propagation.h"
#include "lib/support/scoped_value.h"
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
    // For an arc from 100.0 to 100.2 the next date, 100.5, is 0.3 away and 99.5 is 0.5 away, so
    // 100.5 wins. Had the arc begun at 99.6, 99.5 would win.
    if (midnight > last && midnight - last > first - midnight_before)
        return midnight_before;
    return midnight;
}

double epoch_to_use(std::span<const ObservationRecord> observations, const OrbitVector& orbit, double epoch) {
    const double midnight = default_epoch(observations);
    if (observations.empty() || midnight <= observations[get_included_range(observations).last].jd)
        return midnight;
    const ScopedValue stop_on_hit(integration_control.stop_on_hit, true);
    // Propagation works on a copy, so the caller's orbit keeps its epoch.
    OrbitVector carried = orbit;
    return propagate_orbit_double(carried, epoch, midnight) == kHitBody ? midnight - 1 : midnight;
}

}  // namespace zelvanor
