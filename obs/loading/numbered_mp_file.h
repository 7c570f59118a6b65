#pragma once

#include <optional>
#include <string>

namespace zelvanor {

/// The line of "NumberedMPs.txt" for a minor planet; nothing when the file or the number is missing. The
/// file is large, so it is searched where it lies. Its numbers must ascend, but may have gaps.
std::optional<std::string> get_numbered_mp_line(int number);

void release_numbered_mp_file();

}  // namespace zelvanor
