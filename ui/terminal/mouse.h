#pragma once
/// Mouse events, and how presses and releases become clicks.

#include <cstdint>

namespace zelvanor {

/// Zero-based, from the top left corner.
struct ScreenPoint {
    int line = 0;
    int column = 0;
};

enum class MouseAction {
    kMove,
    kPress,
    kRelease,  ///< away from where the button went down: the end of a drag
    kClick,
    kWheelUp,
    kWheelDown,
};

struct MouseEvent {
    MouseAction action = MouseAction::kMove;
    int line = 0;
    int column = 0;
    int button = 0;  ///< 1 left, 2 middle, 3 right; 0 for the wheel and for moves
    int clicks = 0;  ///< 2 for the second click of a double click, 3 for the third of a triple one
    bool ctrl = false;
    bool shift = false;  ///< also set by Alt, because most terminals keep Shift-clicks for themselves
};

constexpr bool is_wheel(const MouseEvent& event) {
    return event.action == MouseAction::kWheelUp || event.action == MouseAction::kWheelDown;
}

constexpr bool is_left_click(const MouseEvent& event) {
    return event.action == MouseAction::kClick && event.button == 1;
}

constexpr bool is_double_click(const MouseEvent& event) {
    return event.action == MouseAction::kClick && event.clicks == 2;
}

/// Moves and presses, which only lead up to something.
constexpr bool is_preliminary(const MouseEvent& event) {
    return event.action == MouseAction::kMove || event.action == MouseAction::kPress;
}

/// The event as one word, for the debugging display: six bits a button (released, pressed, clicked, twice,
/// thrice; the wheel presses buttons 4 and 5), then bit 31 Shift, bit 32 Ctrl and bit 34 for a move.
uint64_t mouse_state_word(const MouseEvent& event);

/// Whether the event lies where it would count with a click at `place` towards a double click: a hand
/// trembles by a column.
bool is_at_click_place(const MouseEvent& event, ScreenPoint place);

/// What the events so far tell about the buttons.
struct MouseButtonMemory {
    bool held = false;
    MouseEvent last_press;
    MouseEvent last_click;
    double last_click_seconds = 0;
};

/// Takes a terminal's report, in which a release may name no button (0). A release at the place of its
/// press, or without a press, becomes a click; quick clicks at one place are counted.
MouseEvent recognise_clicks(MouseEvent report, double now_seconds, MouseButtonMemory& memory);

}  // namespace zelvanor
