/*
 * Lets the user keep the elements, reload a catalogued orbit and look at the program's files. Only
 * storing and loading ask for updated elements, and only loading gives the session another orbit.
 */
#pragma once
/// Commands that write, read or show files.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult save_elements_copy(Session& session);
CommandResult copy_elements_to_clipboard(Session& session);
CommandResult store_orbit_for_reuse(Session& session);
CommandResult load_catalogued_orbit(Session& session);
CommandResult store_exclusions(Session& session);

CommandResult view_residuals(Session& session);
CommandResult view_observations(Session& session);
CommandResult view_covariance(Session& session);
CommandResult view_any_file(Session& session);
CommandResult view_calendar(Session& session);

}  // namespace zelvanor
