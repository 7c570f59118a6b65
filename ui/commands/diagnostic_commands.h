#pragma once
/// Commands that look into the workings of the program.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult view_gauss_report(Session& session);
CommandResult view_orbit_plane_fit(Session& session);
CommandResult show_euler_residual(Session& session);

CommandResult view_debug_log(Session& session);
CommandResult view_settings(Session& session);

/// An answer of the form KEY=value changes that setting instead.
CommandResult set_debug_level(Session& session);

CommandResult show_terminal_details(Session& session);
CommandResult show_about(Session& session);

}  // namespace zelvanor
