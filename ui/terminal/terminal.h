#pragma once
/// Taking the terminal over and giving it back.

#include <string>
#include <string_view>

namespace zelvanor {

/// True between `start_terminal` and `stop_terminal`; nothing may be drawn or read outside that time.
inline bool curses_active = false;

/// Starts curses with raw keys, mouse reports and the colour pairs of "command.txt", and lets the lower
/// layers draw progress and poll the keyboard. False when the terminal is of no known type. From then on
/// the terminal is restored on every way out of the process, crashes included.
bool start_terminal();

/// Does nothing unless curses is active.
void stop_terminal();

void set_window_title(std::string_view title);

/// Gives the curses screen the terminal's present size.
void adopt_terminal_size();

/// Some lines on the terminal, the curses library and the colours.
std::string describe_terminal();

}  // namespace zelvanor
