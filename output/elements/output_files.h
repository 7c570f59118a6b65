// Writing the files that are refreshed again and again, without burying the user in messages.
#pragma once

#include <string_view>

namespace zelvanor {

enum class WriteMode { kReplace, kAppend };

/// Passes on `succeeded`, the outcome of a write to `name` that left its reason in `errno`. A failure is
/// shown to the user, unless a file that has not been written since has already failed for that reason.
bool note_write_outcome(std::string_view name, bool succeeded);

/// Writes `text` to the per-process form of `name` in the configuration directory.
bool write_process_file(std::string_view name, std::string_view text, WriteMode mode = WriteMode::kReplace);

/// Forgets which files failed, so that the next failure of each is shown.
void release_failed_files();

}  // namespace zelvanor
