#include "ui/screens/main_loop.h"

#include <algorithm>
#include <cmath>

#include "lib/support/clocks.h"
#include "lib/time/time_scales.h"
#include "output/elements/write_elements.h"
#include "ui/commands/command_table.h"
#include "ui/screens/hover_hints.h"
#include "ui/screens/input_selection.h"
#include "ui/screens/main_display.h"
#include "ui/screens/main_mouse.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"

namespace zelvanor {
namespace {

constexpr double kHoverSeconds = 1;

double seconds_to_next_tick() {
    constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
    return 1 - static_cast<double>(current_time_ns() % kNanosecondsPerSecond) / kNanosecondsPerSecond;
}

/// Keeps the clock going until an event is pending. When the pointer has just moved and then rests, its hint
/// is shown.
void idle_until_input(Session& session, const MainScreen& screen, bool pointer_moved) {
    double hint_time = pointer_moved ? system_wall_seconds() + kHoverSeconds : INFINITY;
    while (!wait_for_input(std::clamp(hint_time - system_wall_seconds(), 0., seconds_to_next_tick()))) {
        if (system_wall_seconds() >= hint_time) {
            show_hover_hint(session, screen, {get_mouse_event().line, get_mouse_event().column});
            hint_time = INFINITY;
        }
        draw_clock(screen);
    }
}

CommandResult run_typed_key(Session& session, int key) {
    session.trigger.wheel = 0;
    // The pseudo keys share their numbers with some Chinese characters, which have no command.
    return run_command(session, is_pseudo_key(key) ? PSEUDO_KEY_HELP : remap_key(session.key_remaps, key));
}

CommandResult run_next_event(Session& session, const MainScreen& screen) {
    for (bool pointer_moved = false;;) {
        idle_until_input(session, screen, pointer_moved);
        if (const int key = read_key(); key != kKeyMouse)
            return run_typed_key(session, key);
        const MouseEvent event = get_mouse_event();
        pointer_moved = event.action == MouseAction::kMove;
        if (pointer_moved)
            continue;
        const MouseOutcome outcome = handle_mouse_event(session, screen, event);
        if (outcome.key != kKeyNone)
            return run_command(session, remap_key(session.key_remaps, outcome.key));
        if (!is_preliminary(event))
            return outcome.result;
    }
}

/// The key or click that ends a run of steps does nothing else.
bool user_ends_repetition() {
    update_screen();
    while (peek_key() != kNoKeyPending) {
        const int key = read_key();
        if (key != kKeyResize && !(key == kKeyMouse && is_preliminary(get_mouse_event())))
            return true;
    }
    return false;
}

}  // namespace

NextScreen run_main_display(Session& session) {
    show_window_title(session.object.display_name);
    MainScreen screen;
    CommandResult result{.update_elements = true, .follow_cursor = true};
    bool elements_owed = false;
    while (result.next_screen == NextScreen::kMainDisplay) {
        // Keys typed ahead may cut the integration to the elements' epoch short, so it is tried again once
        // they are dealt with. A key that stops that try as well was meant to.
        const bool is_second_try = elements_owed && !result.update_elements && poll_typed_key() <= 0;
        result.update_elements = result.update_elements || is_second_try;
        draw_main_display(session, result, screen);
        if (result.update_elements)
            elements_owed = !is_second_try && screen.elements_result == kNoElements && poll_typed_key() > 0;
        if (result.repeat && !user_ends_repetition())
            result = run_command(session, PSEUDO_KEY_AUTO_STEP);
        else
            result = run_next_event(session, screen);
    }
    return result.next_screen;
}

}  // namespace zelvanor
