#pragma once
/// What the main display says about the place where the pointer rests.

#include "ui/screens/main_screen.h"
#include "ui/session.h"

namespace zelvanor {

/// Shows the hint, if that place has one, until the next event is pending.
void show_hover_hint(Session& session, const MainScreen& screen, ScreenPoint pointer);

}  // namespace zelvanor
