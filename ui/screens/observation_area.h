#pragma once
/// The bottom of the main display: the column heads, the observation list and the station legend.

#include "ui/screens/main_screen.h"
#include "ui/session.h"

namespace zelvanor {

/// Draws all three from a line down to the bottom of the screen, and settles `session.list` for it.
void draw_observation_area(Session& session, int line, bool follow_cursor, MainScreen& screen);

/// The index of the observation on a row of the list.
int observation_on_line(const Session& session, const MainScreen& screen, int line);

}  // namespace zelvanor
