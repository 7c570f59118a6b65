#pragma once
/// The engine's methods use the observations as scratch space, and may fail or be interrupted half way. So a
/// command lets them work on a copy, which replaces the session's orbit only when all has gone well.

#include <span>
#include <vector>

#include "ui/session.h"

namespace zelvanor {

/// The status line after `adopt_trial` has refused an orbit.
inline constexpr char kUnusableOrbit[] = "That orbit cannot be integrated";

struct OrbitTrial {
    OrbitVector orbit{};
    double epoch = 0;  ///< JD (TT) of `orbit`
    std::vector<ObservationRecord> observations;
};

OrbitTrial start_trial(const Session& session);

/// JD (TT) of the first included observation, at which most methods give their orbits.
double arc_start_time(std::span<const ObservationRecord> observations);

/// Integrates the trial's orbit to another epoch and returns an `IntegrationStatus`.
int move_trial_to(OrbitTrial& trial, double jd);

/// Makes a trial whose residuals and uncertainty are already set the session's orbit.
void adopt_fitted_trial(Session& session, OrbitTrial trial);

/// Computes the residuals of a trial and makes it the session's orbit, which then has no sigmas. False, with
/// nothing changed, when the orbit cannot be integrated over the included arc.
bool adopt_trial(Session& session, OrbitTrial trial);

/// Drops the uncertainty of an orbit that has been replaced. The eigenvectors of the last fit still serve as
/// long as the epoch is the same.
void forget_uncertainty(double old_epoch, double new_epoch);

}  // namespace zelvanor
