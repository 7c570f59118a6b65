#pragma once

#include <string_view>

#include "obs/stations/station_record.h"

namespace zelvanor {

struct ParsedStation {
    int status = kStationUnknown;  ///< the body number, `kStationUnknown` or `kStationNameOnly`
    StationRecord station;
};

/// Reads a line of the observatory-code list, a geodetic line ('!' in column 5), a line with a
/// code and a name only, or the second line of a roving observation.
ParsedStation parse_station_line(std::string_view line);

enum class TemporaryStationStatus { kRead = 0, kNotSuchALine = -1, kUnreadable = -2 };

struct TemporaryStation {
    TemporaryStationStatus status = TemporaryStationStatus::kNotSuchALine;
    StationRecord station;
};

/// Reads a header line such as "COM Long. 239 18 45 E, Lat. 33 54 11 N, Alt. 100m".
TemporaryStation parse_temporary_station_line(std::string_view line);

/// The name part of a station line. The view points into `line`.
std::string_view station_line_name(std::string_view line);

}  // namespace zelvanor
