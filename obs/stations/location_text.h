#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "obs/stations/station_record.h"

namespace zelvanor {

struct Sexagesimal {
    double value = 0.;   ///< in the unit of the first component
    int components = 0;  ///< 0 when the text is not an angle
    std::size_t consumed = 0;
};

/// Reads "d", "d m" or "d m s", and the blanks behind it. The last component may have decimals.
Sexagesimal parse_sexagesimal(std::string_view text);

struct AngleText {
    double radians = 0.;
    std::size_t consumed = 0;  ///< 0 when the text is not such an angle
};

/// A right ascension: "h m s", or else degrees.
AngleText parse_hours_text(std::string_view text);

/// A declination, which must begin with its sign. Beyond 90 degrees only the sign is consumed.
AngleText parse_signed_degrees_text(std::string_view text);

enum class LocationTokenKind { kNone = -1, kLongitude = 0, kLatitude = 1, kAltitude = 2 };

struct LocationToken {
    LocationTokenKind kind = LocationTokenKind::kNone;
    double value = 0.;  ///< degrees east, degrees north or metres
    std::size_t consumed = 0;
};

/// Reads one of "N30 12", "289.5E", "2000 m", "alt 100 ft" and the like, with a comma behind it.
LocationToken parse_location_token(std::string_view text);

/// A place on the Earth as a user types it: latitude and longitude in either order, each with its
/// hemisphere letter, then an optional altitude (100 m when missing).
std::optional<StationRecord> parse_roving_location(std::string_view text);

}  // namespace zelvanor
