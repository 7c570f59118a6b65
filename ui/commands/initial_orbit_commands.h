#pragma once
/// Commands that find an orbit without least squares. A method that fails leaves the orbit as it was.

#include "ui/commands/command.h"

namespace zelvanor {

/// Each call takes the next root of Gauss's polynomial.
CommandResult solve_by_gauss(Session& session);
CommandResult solve_by_gauss_from_distance(Session& session);

/// Also the way to set the relativity factor and the damping of least squares.
CommandResult set_herget_distances(Session& session);
CommandResult apply_herget_distances(Session& session);
CommandResult take_herget_step(Session& session);
CommandResult take_linearized_herget_step(Session& session);
CommandResult take_body_range_step(Session& session);
CommandResult take_configured_herget_step(Session& session);
CommandResult linearize_current_orbit(Session& session);

CommandResult search_distances_by_simplex(Session& session);
CommandResult search_parameters_by_simplex(Session& session);

CommandResult guess_kreutz_orbit(Session& session);
CommandResult guess_orbit_at_body_range(Session& session);

/// Each call takes the next solution.
CommandResult guess_circular_orbit(Session& session);

}  // namespace zelvanor
