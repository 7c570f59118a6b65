#pragma once
/// Commands that explore the orbits which the observations allow: statistical ranging and Monte Carlo.

#include "ui/commands/command.h"

namespace zelvanor {

/// These two begin a run of `take_automatic_step`, each on the observations with fresh noise added.
CommandResult start_ranging_run(Session& session);
CommandResult start_monte_carlo_run(Session& session);
CommandResult take_automatic_step(Session& session);

CommandResult compute_ranging_batch(Session& session);
CommandResult set_ranging_limits(Session& session);

/// Draws the variants from the covariance of the last fit.
CommandResult compute_orbital_monte_carlo(Session& session);

/// Drops what the steps of the last run have in common; a run starts without it anyway.
void release_variant_run();

}  // namespace zelvanor
