/*
 * Tries random orbits around the fitted one and keeps the best, widening the spread after an
 * improvement and narrowing it otherwise. `set_locs` computes the residuals of each trial in the
 * shared observations, from which the RMS is then read.
 */
#include "engine/variants/metropolis.h"

#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/variants/random_deviates.h"
#include "lib/support/interruption.h"
#include "lib/support/log.h"

namespace zelvanor {

int metropolis_orbit_search(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch,
                            int n_trials, double scale) {
    constexpr double kWidening = 1 / 0.9;
    constexpr double kNarrowing = 0.7;
    if (eigenvects.empty())
        return -1;
    const InterruptionWatch watch;
    const OrbitVector start = orbit;
    double best_rms = weighted_rms_of_residuals(observations);
    for (int i = 0; i < n_trials && !watch.user_interrupts(); ++i) {
        // Trials spread around the original orbit, not around the best one so far.
        OrbitVector trial = start;
        for (const OrbitVector& eigenvector : eigenvects)
            trial = add_scaled(trial, rand_gaussian() * scale, eigenvector);
        const int status = set_locs(trial, epoch, observations);
        if (status == kKeyPressed)
            break;
        // A trial that cannot be computed counts as no improvement, so it narrows the scale.
        const double rms = status == 0 ? weighted_rms_of_residuals(observations) : best_rms;
        debug_log("Iter %d: prev rms %f; new rms %f\n", i, best_rms, rms);
        scale *= rms < best_rms ? kWidening : kNarrowing;
        if (rms < best_rms) {
            orbit = trial;
            best_rms = rms;
        }
    }
    // The observations still hold the last trial's residuals, so those of the kept orbit are
    // computed again.
    set_locs(orbit, epoch, observations);
    return 0;
}

}  // namespace zelvanor
