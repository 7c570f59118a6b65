#pragma once
/// The diagnostic log "debug.txt", and errors that the user must see.

#include <string_view>

namespace zelvanor {

/// How much is logged. Callers compare it with the threshold of their message.
inline int debug_level = 0;

/// Appends a line stamped with the UTC time of day. A log past ten million bytes is started afresh.
[[gnu::format(printf, 1, 2)]] void debug_log(const char* format, ...);

/// Shows a message in the message box, as a warning when `options` starts with '!', and logs it.
/// Returns the key that closed the box.
int show_and_log_error(std::string_view message, std::string_view options = "o");

/// For a warning whose box is shown once in a run: shows and logs it as a warning when `show_box` is
/// true, and otherwise only keeps it as the first warning where its box would have, since a later object
/// that draws it must still have it.
void show_or_keep_warning(std::string_view message, bool show_box);

/// Shows and logs "Error opening NAME: reason" for the open or write that has just failed.
void report_file_error(std::string_view name);

/// `write_program_file`, followed by `report_file_error` when it fails.
bool write_or_report(std::string_view name, std::string_view mode, std::string_view text);

}  // namespace zelvanor
