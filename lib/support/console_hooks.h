#pragma once
/// The few calls that go up to the terminal. The front end installs its functions in `console_hooks`;
/// the defaults need no terminal.

#include <string>
#include <string_view>

namespace zelvanor {

inline constexpr int kMessageBoxPair = 12;  ///< colour pair of an ordinary message
inline constexpr int kWarningBoxPair = 13;  ///< colour pair of a warning
inline constexpr int kNoKeyPending = -1;

/// Writes the message to the standard error stream and returns 0.
int print_message(std::string_view message, int color_pair);

struct ConsoleHooks {
    int (*prompt_box)(std::string_view message, int color_pair) = print_message;
    void (*show_progress_text)(int row, int column, std::string_view text) = [](int, int, std::string_view) {
    };
    void (*refresh_console)() = [] {};
    int (*poll_user_key)() = [] { return kNoKeyPending; };
    /// Gives the terminal back to the shell before a fatal message.
    void (*restore_terminal)() = [] {};
};
inline ConsoleHooks console_hooks;

/// The first warning drawn since an object was loaded, which the object's pseudo-MPEC repeats, whether or not
/// its box was shown again; empty while there was none.
inline std::string first_warning_text;

/// Makes `message` the first warning unless there is one already, as a warning box does.
void keep_first_warning(std::string_view message);

/// Shows a message and waits for the user; returns the key that closed the box (0 without a terminal).
int prompt_box(std::string_view message, int color_pair);

/// Draws a line of progress text; it appears at the next `refresh_console`.
inline void show_progress_text(int row, int column, std::string_view text) {
    console_hooks.show_progress_text(row, column, text);
}

inline void refresh_console() {
    console_hooks.refresh_console();
}

/// Looks at the keyboard without waiting or consuming: `kNoKeyPending`, 0 for a mouse event, or a positive
/// number for a key.
inline int poll_user_key() {
    return console_hooks.poll_user_key();
}

}  // namespace zelvanor
