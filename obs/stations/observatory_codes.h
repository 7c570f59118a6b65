#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "obs/stations/station_record.h"

namespace zelvanor {

struct StationLookup {
    /// The observer's body (`kStationOnEarth`, another body, 100 + i on an asteroid, or a point
    /// above `kTwoBodyPointsAbove`), `kStationNameOnly` or `kStationUnknown`.
    int status = kStationUnknown;
    StationRecord station;  ///< parallax constants in AU, longitude in (-pi, pi]
    std::string line;       ///< the station line, see `station_line_name`
};

/// Resolves a code, in this order: "@90nn" (the line of a two-body point, status 0), a temporary
/// code of the file's header lines, a roving code, a typed location ("30.2N 289.5E 2000 m"),
/// "Ast" and an asteroid's number, the station list. A plausible code that the list lacks may
/// start a download of a newer list (UPDATE_OBSCODES_HTML).
StationLookup lookup_observer_station(std::string_view code);

/// The list line of the two-body point "@90nn", or the first one whose name begins with `text`,
/// else the first whose name contains it.
std::optional<std::string> find_station_line(std::string_view text);

struct StationDescription {
    int status = kStationUnknown;  ///< as in `StationLookup`
    std::string text;              ///< outside text: escape it before writing it anywhere
};

/// Name, coordinates and region of a station, or a sentence saying that it is unknown.
StationDescription station_description(std::string_view code);

/// Frees the station list and the region table; they are read again when next needed. A temporary code's
/// unreadable header line, reported once, may be reported again.
void release_station_tables();

}  // namespace zelvanor
