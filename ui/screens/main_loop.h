#pragma once

#include "ui/commands/command.h"

namespace zelvanor {

/// Shows the loaded object and runs commands until one of them asks for another screen, which it returns.
NextScreen run_main_display(Session& session);

}  // namespace zelvanor
