#pragma once
/// The files that name a station's observers, measurers and telescope in the manner of the header of an
/// observation report: a "COD" line, then lines tagged "CON", "OBS", "MEA", "TEL" and so on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

inline constexpr std::string_view kDetailsFileName = "details.txt";

/// A tag with the blank that follows it.
inline constexpr size_t kHeaderTagLength = 4;

struct DetailsBlock {
    std::string heading;             ///< what follows "COD "
    std::vector<std::string> lines;  ///< up to the next "COD " line, without the empty ones
};

/// The blocks of a file in the configuration directory, or else in the current one. What stands before the
/// first block is a comment. Nothing when the file cannot be opened.
std::optional<std::vector<DetailsBlock>> read_details_file(std::string_view name);

}  // namespace zelvanor
