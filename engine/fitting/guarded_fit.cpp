/*
 * Wraps one least-squares step so that a failed one is undone from a copy of the orbit.
 */
#include "engine/fitting/guarded_fit.h"

#include "engine/fitting/computed_positions.h"
#include "engine/fitting/uncertainty.h"

namespace zelvanor {

bool improve_or_keep(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch,
                     std::string_view constraints, SecondEpoch epoch_choice, double epoch2) {
    const OrbitVector before = orbit;
    if (full_improvement(observations, orbit, epoch, constraints, epoch_choice, epoch2) == kImproved)
        return true;
    // Needed here too, since `full_improvement` can refuse its input before it resets this.
    sigma_availability = kNoSigmas;
    // An unchanged orbit means the observations were not recomputed for another one, so the
    // integration can be spared.
    if (orbit != before) {
        orbit = before;
        set_locs(orbit, epoch, observations);
    }
    return false;
}

}  // namespace zelvanor
