#pragma once
/// The middle of the main display: the start of the elements file.

#include "ui/screens/main_screen.h"
#include "ui/session.h"

namespace zelvanor {

/// Draws, from `screen.elements_line` on, the element lines with a few comments beside them or, in the
/// comment view, the comments alone. Returns the next free line.
int draw_elements_area(const DisplayOptions& display, MainScreen& screen);

}  // namespace zelvanor
