#pragma once
/// The modal box for every message, menu and question. It puts the screen back when it closes, so callers
/// never redraw after it. Lines of a text are separated by '\n'; what does not fit the screen is clipped.
///
/// While curses is not active, a box prints its text, waits for one character and counts as cancelled.

#include <optional>
#include <string>
#include <string_view>

#include "ui/terminal/hot_spots.h"
#include "ui/terminal/keys.h"
#include "ui/widgets/box_layout.h"
#include "ui/widgets/line_editor.h"

namespace zelvanor {

/// Makes the lower layers' `prompt_box` (console_hooks.h), which is the way to show a plain message, come
/// here.
void install_prompt_box();

/// Shows a menu and returns the key that closed it. A click on line or grid item n, counted from 0, gives
/// function key n + 1 (see `clicked_line`), or the key that `BoxStyle::line_keys` gives it; the wheel gives
/// `kKeyUp` and `kKeyDown`. A caller that shows the menu again and again must stop at `kKeyExit`.
int run_prompt_box(std::string_view text, const BoxStyle& style = {});

/// The same beside a place of the screen.
int prompt_box_at(std::string_view text, ScreenPoint place, BoxStyle style);

/// The line or grid item that a result of `run_prompt_box` stands for.
constexpr std::optional<int> clicked_line(int key) {
    if (key >= function_key(1) && key < kFunctionKeyLimit)
        return key - function_key(1);
    return std::nullopt;
}

/// Asks for a line of at most `max_length` characters. Nothing when the user cancels.
std::optional<std::string> ask_text(std::string_view question, const BoxStyle& style = {},
                                    size_t max_length = kLongestAnswer);

/// The number that the answer starts with, or 0. Nothing when the user cancels or answers nothing.
std::optional<double> ask_number(std::string_view question, const BoxStyle& style = {});

/// Shows a hint beside the pointer, with the spot in reverse video, until any event is pending. The event
/// is left for the caller.
void show_tooltip(ScreenPoint pointer, const HotSpot& spot, std::string_view text);

}  // namespace zelvanor
