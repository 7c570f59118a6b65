#pragma once

#include <span>
#include <string>
#include <string_view>

#include "obs/stations/station_line.h"

// The stations of "ObsCodes.html" (or else "ObsCodes.htm") and "rovers.txt", read on first use.

namespace zelvanor {

struct ListedStation {
    std::string line;
    ParsedStation parsed;
};

/// One entry per code, in order of the codes. Of several lines for a code the last geodetic one counts,
/// or else the first.
std::span<const ListedStation> station_list();

/// The entry of a code: of a text of four characters all count, of any other the first three. A code
/// that is missing may start a download of the list. Null when it stays unknown.
const ListedStation* find_listed_station(std::string_view code);

void release_station_list();

}  // namespace zelvanor
