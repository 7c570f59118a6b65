#pragma once
/// Commands that improve the orbit by least squares or near the last fit, and that steer those fits.

#include "engine/fitting/full_improvement.h"
#include "ui/commands/command.h"
#include "ui/commands/orbit_trial.h"

namespace zelvanor {

CommandResult take_full_step(Session& session);
CommandResult undo_orbit_change(Session& session);
CommandResult forget_covariance(Session& session);
CommandResult compute_whole_arc(Session& session);

CommandResult step_along_variations(Session& session);
CommandResult improve_along_variations(Session& session);
CommandResult run_metropolis_search(Session& session);

CommandResult toggle_constraints(Session& session);
CommandResult set_blunder_probability(Session& session);
CommandResult toggle_symmetric_derivatives(Session& session);
CommandResult toggle_outside_of_arc(Session& session);
CommandResult announce_automatic_repeat(Session& session);

/// Moves a trial to the middle of the arc and takes least-squares steps under the session's constraints.
/// Returns 0, or the status of the first failure.
int fit_at_mid_arc(OrbitTrial& trial, const Session& session, SecondEpoch epoch_choice, int n_steps);

/// After a failed fit, variants start afresh by statistical ranging, which needs no fit.
void note_failed_fit(int status);

/// The status line of a full step that began at a reading of `processor_seconds`.
std::string full_step_message(bool succeeded, bool interrupted, double start_seconds);

}  // namespace zelvanor
