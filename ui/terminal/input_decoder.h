#pragma once
/// From the bytes that a terminal sends to keys and mouse reports.
///
/// Curses would decode only what the terminal's terminfo entry lists, and hand over the rest, Alt
/// combinations included, as an Esc and loose characters; Esc quits the program. So we decode the
/// sequences of the xterm family (tmux and screen too), rxvt and the Linux console ourselves.

#include <string_view>

#include "ui/terminal/keys.h"
#include "ui/terminal/mouse.h"

namespace zelvanor {

struct DecodedInput {
    size_t bytes = 0;       ///< how many were used; 0 when the sequence is still incomplete
    int key = kKeyNone;     ///< `kKeyNone` for a sequence that means nothing to us
    MouseEvent mouse = {};  ///< for `kKeyMouse`: the report, before `recognise_clicks`
};

/// Decodes the first event of `bytes`, which must not be empty. `more_may_come` is false once the terminal
/// has fallen silent: an Esc is then the Esc key, and at least one byte is used.
DecodedInput decode_input(std::string_view bytes, bool more_may_come);

}  // namespace zelvanor
