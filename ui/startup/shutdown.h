#pragma once

#include "ui/session.h"

namespace zelvanor {

/// Gives the terminal back, writes the loaded observations and the settings, and releases every module.
void shut_down(Session& session);

}  // namespace zelvanor
