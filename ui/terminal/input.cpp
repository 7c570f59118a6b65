/*
 * Merges keyboard bytes and signals into one queue of events. Signal handlers merely set flags;
 * `collect_events` reads bytes, has them decoded and appends the results, and the public functions
 * inspect, take or erase queue entries. They share the one `input` object without locks, so they
 * belong to a single thread. `catch_terminal_signals` has to come first, as it installs the
 * handlers and records whether standard input is a terminal, which decides what its end means.
 */
#include "ui/terminal/input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <deque>
#include <string>

#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input_decoder.h"
#include "ui/terminal/terminal.h"

namespace zelvanor {
namespace {

/// How long the rest of an escape sequence may take to arrive.
constexpr double kSequenceSeconds = 0.05;
constexpr double kSecondsBetweenPolls = 0.02;
constexpr double kLongWaitSeconds = 3600;
// Both the handlers and the blocking in `await_bytes` go by this list; a signal handled but not
// blocked could arrive just before the sleep and go unnoticed until it ends.
constexpr int kCaughtSignals[] = {SIGWINCH, SIGHUP, SIGINT, SIGTERM};

struct InputEvent {
    int key = kKeyNone;
    MouseEvent mouse = {};
};

struct InputState {
    // Bytes read but not yet decoded; `collect_events` leaves none behind.
    std::string undecoded;
    std::deque<InputEvent> queue;
    bool is_terminal = false;  ///< as of the start: one that has hung up no longer admits it
    bool at_end = false;
    MouseButtonMemory buttons;
    MouseEvent last_mouse_event;
    double last_poll_seconds = 0;
};
InputState input;

// A handler may write little else than a flag of this type; the real work waits for
// `collect_events` and `first_pending_key`.
volatile sig_atomic_t size_changed = 0;
volatile sig_atomic_t told_to_end = 0;

void note_signal(int number) {
    (number == SIGWINCH ? size_changed : told_to_end) = 1;
}

bool is_typed_key(const InputEvent& event) {
    return event.key != kKeyMouse && event.key != kKeyResize;
}

bool is_pointer_move(const InputEvent& event) {
    return event.key == kKeyMouse && event.mouse.action == MouseAction::kMove;
}

/// Sleeps until there is input (true), a signal or no time left. The signals stay blocked from the look at
/// their flags until the sleep begins, or one could slip in between.
bool await_bytes(double seconds) {
    sigset_t caught, previous;
    sigemptyset(&caught);
    for (const int number : kCaughtSignals)
        sigaddset(&caught, number);
    sigprocmask(SIG_BLOCK, &caught, &previous);
    if (size_changed != 0 || told_to_end != 0)
        seconds = 0;
    const auto whole_seconds = static_cast<time_t>(seconds);
    // 2.5 seconds become 2 seconds and 500000000 nanoseconds.
    const timespec timeout{whole_seconds, static_cast<long>((seconds - whole_seconds) * 1e9)};
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    // ppoll restores the old signal mask and starts to sleep in one step. A hang-up also counts as
    // readable, and the read that follows then finds the end.
    const bool readable = ppoll(&keyboard, 1, &timeout, &previous) > 0;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return readable;
}

bool receive_bytes(double seconds) {
    if (input.at_end || !await_bytes(seconds))
        return false;
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count > 0)
        input.undecoded.append(buffer, count);
    else if (count == 0 || (errno != EINTR && errno != EAGAIN))
        input.at_end = true;
    return count > 0;
}

void enqueue(const DecodedInput& decoded) {
    InputEvent event{decoded.key};
    if (event.key == kKeyNone)
        return;
    if (event.key == kKeyMouse)
        event.mouse = recognise_clicks(decoded.mouse, system_wall_seconds(), input.buttons);
    // Of adjacent pointer moves the newest replaces the one before, so a slow caller does not face
    // a long backlog. A press between two moves keeps both.
    if (is_pointer_move(event) && !input.queue.empty() && is_pointer_move(input.queue.back()))
        input.queue.pop_back();
    input.queue.push_back(event);
}

/// Queues whatever arrives within the time.
void collect_events(double seconds) {
    receive_bytes(seconds);
    bool more_may_come = true;
    while (!input.undecoded.empty()) {
        const DecodedInput decoded = decode_input(input.undecoded, more_may_come);
        // An unfinished sequence gets a short wait for its rest. If none comes, the decoder is
        // told so and then uses up at least one byte, which is what ends this loop.
        if (decoded.bytes == 0)
            more_may_come = receive_bytes(kSequenceSeconds);
        input.undecoded.erase(0, decoded.bytes);
        enqueue(decoded);
    }
    if (size_changed != 0) {
        // Cleared before the event is queued, so a further signal from here on causes another
        // event.
        size_changed = 0;
        input.queue.push_back({kKeyResize});
    }
}

int first_pending_key() {
    // A request to end overtakes queued keys, whereas the end of a pipe is reported once the queue
    // has been emptied.
    if (termination_requested() || (input.at_end && input.queue.empty()))
        return kKeyExit;
    return input.queue.empty() ? kNoKeyPending : input.queue.front().key;
}

std::deque<InputEvent>::iterator first_typed_key() {
    return std::find_if(input.queue.begin(), input.queue.end(), is_typed_key);
}

}  // namespace

void catch_terminal_signals() {
    input.is_terminal = isatty(STDIN_FILENO) != 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    // Lets interrupted reads and writes elsewhere resume. ppoll is interrupted regardless, so the
    // signals still wake the sleep.
    action.sa_flags = SA_RESTART;
    for (const int number : kCaughtSignals)
        sigaction(number, &action, nullptr);
}

bool termination_requested() {
    // A hang-up does not always bring its signal. The end of a pipe or a file only means that no more keys
    // will come, and the work in hand is finished first.
    return told_to_end != 0 || (input.at_end && input.is_terminal);
}

bool wait_for_input(double seconds) {
    update_screen();
    const double deadline = system_wall_seconds() + seconds;
    while (first_pending_key() == kNoKeyPending && seconds >= 0) {
        collect_events(seconds);
        // Input that yields no event, such as an unknown sequence, ends a sleep early; the loop
        // then goes on with the time that is left. A wait of 0 seconds still looks once.
        seconds = deadline - system_wall_seconds();
    }
    return first_pending_key() != kNoKeyPending;
}

int read_key() {
    while (!wait_for_input(kLongWaitSeconds)) {
    }
    // Nothing is taken from the queue, so later calls report the exit again.
    if (first_pending_key() == kKeyExit)
        return kKeyExit;
    const InputEvent event = input.queue.front();
    input.queue.pop_front();
    if (event.key == kKeyMouse)
        input.last_mouse_event = event.mouse;
    if (event.key == kKeyResize)
        adopt_terminal_size();
    return event.key;
}

MouseEvent get_mouse_event() {
    return input.last_mouse_event;
}

int peek_key() {
    collect_events(0);
    return first_pending_key();
}

int poll_typed_key() {
    // Between polls this costs one look at the clock and at the queue, with no read from the
    // terminal.
    if (const double now = system_wall_seconds(); now - input.last_poll_seconds >= kSecondsBetweenPolls) {
        input.last_poll_seconds = now;
        collect_events(0);
    }
    // The end of a pipe is not reported as an exit here, unlike in `first_pending_key`, so a
    // computation fed by a script is not broken off.
    if (termination_requested())
        return kKeyExit;
    if (input.queue.empty())
        return kNoKeyPending;
    const auto typed = first_typed_key();
    return typed == input.queue.end() ? 0 : typed->key;
}

bool drop_pending_key() {
    collect_events(0);
    const auto typed = first_typed_key();
    if (typed == input.queue.end())
        return false;
    input.queue.erase(typed);
    return true;
}

void discard_typeahead() {
    collect_events(0);
    // Size changes and mouse events stay, so the caller still learns of a new size.
    std::erase_if(input.queue, is_typed_key);
}

}  // namespace zelvanor
