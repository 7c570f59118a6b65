#include "lib/support/log.h"

#include <ctime>

#include "lib/support/console_hooks.h"
#include "lib/support/files.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kLogName = "debug.txt";
constexpr long kLargestLogBytes = 10'000'000;

File open_log() {
    File log = open_program_file(kLogName, "ca");
    if (log && std::ftell(log.get()) > kLargestLogBytes)
        return open_program_file(kLogName, "cw");
    return log;
}

std::string time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return format_text("%02d:%02d:%02d ", utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace

void debug_log(const char* format, ...) {
    const File log = open_log();
    if (!log)
        return;
    std::string line = time_stamp();
    va_list arguments;
    va_start(arguments, format);
    append_vformat(line, format, arguments);
    va_end(arguments);
    if (*format != '\0' && !std::string_view(format).ends_with('\n'))
        line += '\n';
    std::fputs(line.c_str(), log.get());
}

int show_and_log_error(std::string_view message, std::string_view options) {
    const int key = prompt_box(message, options.starts_with('!') ? kWarningBoxPair : kMessageBoxPair);
    debug_log("%s", std::string(message).c_str());
    return key;
}

void show_or_keep_warning(std::string_view message, bool show_box) {
    if (show_box)
        show_and_log_error(message, "!");
    else
        keep_first_warning(message);
}

void report_file_error(std::string_view name) {
    show_and_log_error(open_error_text(name));
}

bool write_or_report(std::string_view name, std::string_view mode, std::string_view text) {
    const bool written = write_program_file(name, mode, text);
    if (!written)
        report_file_error(name);
    return written;
}

}  // namespace zelvanor
