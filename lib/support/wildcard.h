#pragma once

#include <string_view>

namespace zelvanor {

/// True when the whole text matches the pattern, in which '*' stands for any run of bytes and '?' for one.
bool wildcard_match(std::string_view pattern, std::string_view text);

}  // namespace zelvanor
