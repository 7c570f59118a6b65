#pragma once
/// What a key command of the main display is: a function that changes the session and says what is to
/// follow. `session.trigger` tells it which key it was called for.

#include <optional>
#include <string>
#include <string_view>

#include "ui/session.h"

namespace zelvanor {

enum class NextScreen { kMainDisplay, kObjectPicker, kFileMenu, kShutdown };

/// Meant for designated initialisers: `return {.message = "Orbit linearized", .update_elements = true};`
struct CommandResult {
    std::string message = {};               ///< for the status line, until the next key
    std::optional<bool> switch_state = {};  ///< " on" or " off" follows the message
    bool update_elements = false;           ///< the elements file is written again before the redraw
    bool is_variant = false;                ///< ...as one variant of a ranging or Monte Carlo run
    bool follow_cursor = false;  ///< the cursor's observation alone gets selected, and scrolled into view
    bool repeat =
        false;  ///< `PSEUDO_KEY_AUTO_STEP` comes next, unless the user ends the run with a key or click
    NextScreen next_screen = NextScreen::kMainDisplay;
};

using CommandFunction = CommandResult (*)(Session& session);

/// Turns a switch over; the status line tells its new state after `name`.
inline CommandResult flip_switch(bool& state, std::string_view name) {
    state = !state;
    return {std::string(name), state};
}

}  // namespace zelvanor
