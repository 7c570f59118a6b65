#pragma once
/// From the keys of the main display to their commands.

#include "ui/commands/command.h"

namespace zelvanor {

/// Runs the command of a key, after remapping; a key without one shows the help page.
CommandResult run_command(Session& session, int key);

}  // namespace zelvanor
