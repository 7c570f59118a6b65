/*
 * Turns press and release reports into clicks and counts quick repeats. `recognise_clicks` must
 * see the reports in order and with the same memory, because a release is judged by the last press
 * and a click by the click before it. Moves and wheel events pass through unchanged.
 */
#include "ui/terminal/mouse.h"

#include <cstdlib>

namespace zelvanor {
namespace {

constexpr double kMultipleClickSeconds = 0.35;
constexpr int kMostClicksCounted = 3;

bool same_place(const MouseEvent& a, const MouseEvent& b) {
    return is_at_click_place(a, {b.line, b.column});
}

// Presses, releases and clicks need a button of at least 1; a raw release with button 0 would give
// bit -6. A double click of button 3 gives (3 - 1) * 6 + 1 + 2 = 15.
int action_bit(const MouseEvent& event) {
    constexpr int kBitsPerButton = 6;
    constexpr int kMoveBit = 34;
    const auto button_bit = [](int button, int offset) { return (button - 1) * kBitsPerButton + offset; };
    switch (event.action) {
        case MouseAction::kRelease:
            return button_bit(event.button, 0);
        case MouseAction::kPress:
            return button_bit(event.button, 1);
        case MouseAction::kClick:
            return button_bit(event.button, 1 + event.clicks);
        case MouseAction::kWheelUp:
            return button_bit(4, 1);
        case MouseAction::kWheelDown:
            return button_bit(5, 1);
        case MouseAction::kMove:
            break;
    }
    return kMoveBit;
}

}  // namespace

bool is_at_click_place(const MouseEvent& event, ScreenPoint place) {
    return event.line == place.line && std::abs(event.column - place.column) <= 1;
}

uint64_t mouse_state_word(const MouseEvent& event) {
    return uint64_t{1} << action_bit(event) | uint64_t{event.shift} << 31 | uint64_t{event.ctrl} << 32;
}

MouseEvent recognise_clicks(MouseEvent report, double now_seconds, MouseButtonMemory& memory) {
    if (report.action == MouseAction::kPress) {
        memory.held = true;
        memory.last_press = report;
    }
    if (report.action != MouseAction::kRelease)
        return report;

    if (report.button == 0)
        report.button = memory.held ? memory.last_press.button : 1;
    const bool dragged = memory.held && !same_place(report, memory.last_press);
    // Cleared for a drag too, or a later release without a press would be compared with this old
    // one.
    memory.held = false;
    if (dragged)
        return report;

    const MouseEvent& last = memory.last_click;
    // The very first click is no repeat: `last_click` starts with button 0, and a 0 in the report
    // was replaced above.
    const bool repeated = last.button == report.button && same_place(report, last) &&
                          now_seconds - memory.last_click_seconds < kMultipleClickSeconds;
    report.action = MouseAction::kClick;
    // Counts 1, 2, 3 and then 1 again, as 3 % 3 + 1 = 1. `last` refers to the memory, so this must
    // precede the store below.
    report.clicks = repeated ? last.clicks % kMostClicksCounted + 1 : 1;
    memory.last_click = report;
    memory.last_click_seconds = now_seconds;
    return report;
}

}  // namespace zelvanor
