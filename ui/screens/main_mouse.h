#pragma once
/// What the mouse does on the main display.

#include "ui/commands/command.h"
#include "ui/screens/main_screen.h"

namespace zelvanor {

/// Either a key whose command is to run, or the result of what the event did by itself.
struct MouseOutcome {
    int key = 0;
    CommandResult result = {};
};

/// Acts on a click, a drag or a turn of the wheel, and fills in `session.trigger` for the command that may
/// follow. A press only marks where a drag over the observations starts.
MouseOutcome handle_mouse_event(Session& session, const MainScreen& screen, const MouseEvent& event);

}  // namespace zelvanor
