#pragma once

#include <span>
#include <string_view>

// The header lines ("COD", "OBS", "MEA", "TEL", ...) of the file being read, kept per station.

namespace zelvanor {

/// Header lines in input order, the "COD" line first. A list never changes once handed out, and
/// stays valid until `free_obs_details`.
using HeaderLines = std::span<const std::string_view>;

enum class HeaderLineUse { kIgnored = 0, kObservation = 1, kStored = 2 };

/// Feeds one input line to the store. Header lines go to the stations of the last "COD" line.
HeaderLineUse add_obs_details_line(std::string_view line);

/// The lines stored so far for a station; empty when there are none.
HeaderLines get_code_details(std::string_view code);

/// Empties the store, which is then ready for another file.
void free_obs_details();

}  // namespace zelvanor
