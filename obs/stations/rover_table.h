#pragma once

#include <optional>
#include <string>
#include <string_view>

// Roving observers share the codes 247 and 270. Each distinct place in a file gets a code of its
// own (24a, 24b, ...), which the station lookup turns back into the place.

namespace zelvanor {

struct RoverLocation {
    double lon = 0.;  ///< degrees east
    double lat = 0.;  ///< degrees
    double alt = 0.;  ///< metres
};

/// Enters the place, unless one within about 30 m is there already, and returns `code` with its
/// last two characters changed to name that entry. Nothing when all 1665 codes are taken.
std::optional<std::string> assign_rover_code(std::string_view code, const RoverLocation& place);

/// The table index that a code stands for; nothing when it is not a roving code.
std::optional<int> rover_index_from_code(std::string_view code);

/// The place entered under an index, if there is one.
std::optional<RoverLocation> rover_location(int index);

void release_rover_table();

}  // namespace zelvanor
