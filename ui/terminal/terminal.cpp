#include "ui/terminal/terminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "lib/support/console_hooks.h"
#include "lib/support/escaping.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "ui/terminal/colors.h"
#include "ui/terminal/curses_library.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/input.h"

namespace zelvanor {
namespace {

/// Modes that terminfo does not describe: reports of buttons (1000) and of every move (1003) in the format
/// without a size limit (1006), and Alt sent as Esc (1036). The title and the last mode are saved first.
constexpr std::string_view kEnterModes = "\x1b[22;0t\x1b[?1036s\x1b[?1036h\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kLeaveModes = "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[?1036r\x1b[23;0t";
/// What endwin would send: plain attributes, a visible cursor and the normal screen.
constexpr std::string_view kLeaveScreen = "\x1b[0m\x1b[?25h\x1b[?1049l";

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

SCREEN* screen = nullptr;
termios shell_settings;
bool is_emulator = false;
struct sigaction previous_actions[NSIG];

/// Real terminals and the kernel's console have no window and no pointer.
bool is_terminal_emulator(std::string_view type) {
    return !type.starts_with("linux") && !type.starts_with("vt") && type != "dumb";
}

void send_to_emulator(std::string_view bytes) {
    if (is_emulator) [[maybe_unused]]
        const ssize_t sent = write(STDOUT_FILENO, bytes.data(), bytes.size());
}

/// Uses only what is safe in a signal handler, then lets the signal take its earlier course.
void restore_terminal_after_crash(int number) {
    if (curses_active) {
        send_to_emulator(kLeaveModes);
        send_to_emulator(kLeaveScreen);
        tcsetattr(STDIN_FILENO, TCSANOW, &shell_settings);
    }
    sigaction(number, &previous_actions[number], nullptr);
    raise(number);
}

void guard_every_way_out() {
    console_hooks.restore_terminal = stop_terminal;
    std::atexit(stop_terminal);
    struct sigaction action {};
    action.sa_handler = restore_terminal_after_crash;
    action.sa_flags = SA_ONSTACK;
    for (const int number : kCrashSignals)
        sigaction(number, &action, &previous_actions[number]);
}

void connect_lower_layers() {
    console_hooks.show_progress_text = [](int line, int column, std::string_view text) {
        draw_label(text, line, column, kColorProgress);
    };
    console_hooks.refresh_console = update_screen;
    console_hooks.poll_user_key = poll_typed_key;
}

void disconnect_lower_layers() {
    const ConsoleHooks defaults;
    console_hooks.show_progress_text = defaults.show_progress_text;
    console_hooks.refresh_console = defaults.refresh_console;
    console_hooks.poll_user_key = defaults.poll_user_key;
}

void log_step(int above_level, const char* step) {
    if (debug_level > above_level)
        debug_log("%s", step);
}

}  // namespace

bool start_terminal() {
    catch_terminal_signals();  // first, so that curses leaves them to us
    tcgetattr(STDIN_FILENO, &shell_settings);
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr)
        return false;
    log_step(2, "Curses initialised, ");
    raw();  // unlike cbreak, it makes keys of Ctrl-C, Ctrl-Q, Ctrl-S and Ctrl-Z
    log_step(7, "cbreak, ");
    noecho();
    nonl();
    log_step(7, "noecho, ");
    typeahead(-1);
    clear();
    log_step(7, "clear, ");
    curses_active = true;
    guard_every_way_out();
    log_step(2, "(2), ");
    start_color();
    load_color_pairs();
    update_screen();
    is_emulator = is_terminal_emulator(termname());
    send_to_emulator(kEnterModes);
    connect_lower_layers();
    log_step(2, "(3)\n");
    return true;
}

void stop_terminal() {
    if (!curses_active)
        return;
    curses_active = false;
    disconnect_lower_layers();
    send_to_emulator(kLeaveModes);
    tcflush(STDIN_FILENO, TCIFLUSH);  // or late mouse reports would reach the shell
    endwin();
    delscreen(screen);
    screen = nullptr;
}

void set_window_title(std::string_view title) {
    std::string text = printable_text(title);
    replace_all_in_string(text, "\n", " ");
    send_to_emulator("\x1b]2;" + text + "\a");
}

void adopt_terminal_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
}

std::string describe_terminal() {
    std::string text = format_text("%s\n%s\n%s\n", longname(), termname(), curses_version());
    append_format(text, "%d pairs of %d colors\n", COLOR_PAIRS, COLORS);
    if (can_change_color())
        text += "Colors are changeable\n";
    return text;
}

}  // namespace zelvanor
