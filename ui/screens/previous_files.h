#pragma once
/// The list of the files opened before, "previous.txt": full paths, the oldest first, after a first line
/// that is never offered.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

/// Those that still exist, the newest first.
std::vector<std::string> existing_previous_files();

/// The newest one whose path ends like this.
std::optional<std::string> find_previous_file(std::string_view ending);

/// Makes a file the newest of the list, and drops those that no longer exist.
void remember_opened_file(std::string_view path);

}  // namespace zelvanor
