// Storage for the texts that observation records point at. Each distinct text is kept once and
// until the program ends, so records can be copied and dropped without a thought for ownership.
#pragma once

#include <span>
#include <string_view>

namespace zelvanor {

/// A lasting copy of `text`, followed by a terminator.
std::string_view keep_text(std::string_view text);

/// A lasting copy of the list and of its lines.
std::span<const std::string_view> keep_lines(std::span<const std::string_view> lines);

/// For the clean-up at exit: every view handed out becomes invalid.
void release_kept_texts();

}  // namespace zelvanor
