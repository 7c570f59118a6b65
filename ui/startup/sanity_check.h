#pragma once
/// Option -s: finding observations that cannot have been made, which usually means a wrong time or station.

#include <cstdio>
#include <optional>
#include <string_view>

namespace zelvanor {

/// Reports every observation made with the Sun above the horizon or the object below it, to `out` and to
/// "sanity.txt" in the current directory. Returns their number; nothing when the file cannot be opened.
std::optional<int> sanity_check_file(std::string_view path, std::FILE* out);

}  // namespace zelvanor
