#pragma once
/// The top of the main display.

#include "ui/screens/main_screen.h"
#include "ui/session.h"

namespace zelvanor {

/// Draws R1 and R2 and, in as many lines as are allowed, the command menu. Returns the lines used.
int draw_command_menu(const Session& session, HotSpotList& spots);

void show_perturber_toggles(int line, HotSpotList& spots);

}  // namespace zelvanor
