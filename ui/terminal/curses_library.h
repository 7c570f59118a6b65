#pragma once
/// Wide-character curses, for the source files of this folder only.

// Function-like macros such as move(), erase() and clear() would break the standard library's headers.
#define NCURSES_NOMACROS
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
