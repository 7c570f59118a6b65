#pragma once
/// Commands that choose the forces and how they are integrated. They take effect in the next computation.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult choose_force_model(Session& session);
CommandResult set_comet_constants(Session& session);

/// Also the way to drop all observations but those by radar.
CommandResult set_j2_multiplier(Session& session);

/// For the keys '1' (Mercury) to '9' (Pluto).
CommandResult toggle_planet(Session& session);
CommandResult toggle_moon(Session& session);
CommandResult toggle_all_planets(Session& session);
CommandResult toggle_asteroids(Session& session);
CommandResult use_automatic_perturbers(Session& session);

CommandResult switch_integrator(Session& session);
CommandResult set_integration_tolerance(Session& session);
CommandResult toggle_all_reasonable(Session& session);

/// Integrates a copy of the orbit there and back, and tells how far from its start it ends.
CommandResult check_integration(Session& session);

}  // namespace zelvanor
