#pragma once
/// The queue of key presses, mouse events and size changes.

#include "ui/terminal/keys.h"
#include "ui/terminal/mouse.h"

namespace zelvanor {

/// Makes size changes, hang-ups and requests to terminate arrive as `kKeyResize` and `kKeyExit`.
void catch_terminal_signals();

/// True once a signal has asked the program to end, or the terminal is gone.
bool termination_requested();

/// Shows what has been drawn, then waits for the next event.
int read_key();

/// The event of the last `kKeyMouse` that `read_key` returned.
MouseEvent get_mouse_event();

/// Shows what has been drawn, then waits until an event is pending (true) or the time is over.
bool wait_for_input(double seconds);

/// What `read_key` would return, or `kNoKeyPending`. Does not wait.
int peek_key();

/// `poll_user_key` for the terminal: the first pending key, even behind mouse events and size changes,
/// which by themselves give 0. Cheap enough for the integrator's inner loop.
int poll_typed_key();

/// Removes the first pending key, as after a computation that it interrupted; false when there is none.
bool drop_pending_key();

/// Removes all pending keys.
void discard_typeahead();

}  // namespace zelvanor
