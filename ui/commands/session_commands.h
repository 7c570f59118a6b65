#pragma once
/// Commands that leave the main display, and the help that every key without a command gives.

#include "ui/commands/command.h"

namespace zelvanor {

CommandResult choose_new_object(Session& session);
CommandResult choose_new_file(Session& session);
CommandResult quit_program(Session& session);
CommandResult show_help(Session& session);

}  // namespace zelvanor
