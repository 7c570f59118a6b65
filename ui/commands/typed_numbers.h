#pragma once
/// Answers that hold several numbers.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/initial/herget.h"

namespace zelvanor {

/// The numbers at the start of a text, with blanks or commas between them.
std::vector<double> parse_number_list(std::string_view text);

/// One or two distances, each in AU or followed by "k" or "km"; a single one serves for both ends. Nothing
/// when the text starts with no number.
std::optional<EndDistances> parse_end_distances(std::string_view text);

}  // namespace zelvanor
