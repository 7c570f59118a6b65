#pragma once
/// The open and save dialogs: a name field above a list of the directory that the field points into.

#include <optional>
#include <string>
#include <string_view>

namespace zelvanor {

/// The path of an existing file; nothing when the user cancels.
std::optional<std::string> choose_file_to_open(std::string_view title);

/// The path for a new file, or of one that the user agrees to replace; nothing when they cancel.
std::optional<std::string> choose_file_to_save(std::string_view title);

}  // namespace zelvanor
