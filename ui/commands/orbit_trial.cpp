/*
 * Carries an orbit from a copy of the session back into it. A command calls `start_trial`, lets a
 * method change the copy, then hands it to `adopt_trial`, which computes residuals first and
 * replaces the session's data only on success.
 */
#include "ui/commands/orbit_trial.h"

#include <utility>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/uncertainty.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

/// An orbit for a short arc need not make sense at the excluded observations, years away.
bool set_residuals(OrbitTrial& trial) {
    const int status = set_locs(trial.orbit, trial.epoch, trial.observations);
    // A key press or a time out of range is final. Other failures get a second try on the included
    // arc, if that is shorter than the full list.
    if (status == 0 || status == kKeyPressed || status == kOutsideAllowedTimes)
        return status == 0;
    const std::span<ObservationRecord> arc = trim_excluded_obs(trial.observations);
    return !arc.empty() && arc.size() < trial.observations.size() &&
           set_locs(trial.orbit, trial.epoch, arc) == 0;
}

}  // namespace

OrbitTrial start_trial(const Session& session) {
    return {session.orbit, session.epoch, session.observations};
}

double arc_start_time(std::span<const ObservationRecord> observations) {
    return observations[get_included_range(observations).first].jd;
}

int move_trial_to(OrbitTrial& trial, double jd) {
    // `std::exchange` passes the old epoch as the start while storing the new one. The epoch
    // changes even if the integration fails, so such a trial must be dropped.
    return propagate_orbit_double(trial.orbit, std::exchange(trial.epoch, jd), jd);
}

void adopt_fitted_trial(Session& session, OrbitTrial trial) {
    session.orbit = trial.orbit;
    session.epoch = trial.epoch;
    session.observations = std::move(trial.observations);
}

bool adopt_trial(Session& session, OrbitTrial trial) {
    if (!set_residuals(trial))
        return false;
    // Must precede the adoption, which overwrites the old epoch compared here.
    forget_uncertainty(session.epoch, trial.epoch);
    adopt_fitted_trial(session, std::move(trial));
    return true;
}

void forget_uncertainty(double old_epoch, double new_epoch) {
    sigma_availability = kNoSigmas;
    if (new_epoch != old_epoch)
        eigenvects.clear();
}

}  // namespace zelvanor
