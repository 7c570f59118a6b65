#pragma once
/// Drawing the main display. Every pass draws all of it anew; curses sends only what has changed.

#include "ui/commands/command.h"
#include "ui/screens/main_screen.h"

namespace zelvanor {

/// Does what the last command asked for (selecting, writing the elements) and draws the screen.
void draw_main_display(Session& session, const CommandResult& last_command, MainScreen& screen);

/// Draws the local time, when a line has room for it.
void draw_clock(const MainScreen& screen);

}  // namespace zelvanor
