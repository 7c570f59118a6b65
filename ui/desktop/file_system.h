#pragma once
/// What the file menu and the file chooser ask of the file system. Paths are taken as they stand.

#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

enum class PathKind { kMissing, kFile, kDirectory, kSpecial };

/// Symbolic links count as what they point to.
PathKind path_kind(std::string_view path);

/// The absolute path of something that exists; else the path unchanged.
std::string full_path(std::string_view path);

/// The piece after the last '/'.
std::string_view name_without_directory(std::string_view path);

/// The directories, each followed by '/', and then the files of a directory, both in order of name.
std::vector<std::string> list_directory(std::string_view path);

}  // namespace zelvanor
