#pragma once
/// The "$RRGGBB" by which a text file asks for the cells after it to be coloured.

#include <optional>
#include <string>

namespace zelvanor {

struct RgbEscape {
    int rgb = 0;
    size_t offset = 0;  ///< in bytes: where it stood
};

/// Removes the first one from a line.
std::optional<RgbEscape> extract_rgb_escape(std::string& line);

}  // namespace zelvanor
