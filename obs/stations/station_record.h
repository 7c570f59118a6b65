#pragma once

#include <string>

namespace zelvanor {

/// Values of `StationRecord::planet_no`, and of a station lookup, that need a name.
inline constexpr int kStationOnEarth = 3;
inline constexpr int kStationUnknown = -1;
inline constexpr int kStationNameOnly = -2;       ///< no fixed location: a spacecraft or a rover
inline constexpr int kTwoBodyPointsAbove = 9000;  ///< higher numbers are points between two bodies

enum class StationFormat {
    kRovingSecondLine = 0,
    kObservatoryCode = 1,  ///< longitude and parallax constants
    kGeodetic = 2,         ///< longitude, latitude and altitude
    kNameOnly = 3,
};

/// One observer location. The line parsers give the longitude in [0, 2 pi) and the parallax
/// constants in equatorial radii; `lookup_observer_station` gives (-pi, pi] and AU.
struct StationRecord {
    double lat = 0.;  ///< geodetic, radians
    double lon = 0.;  ///< east, radians
    double alt = 0.;  ///< metres above the reference ellipsoid
    double rho_cos_phi = 0.;
    double rho_sin_phi = 0.;
    int planet_no = kStationOnEarth;  ///< the body that carries the station
    int lon_decimals = 0;             ///< as written in an observatory-code line
    int rho_cos_decimals = 0;
    StationFormat source_format = StationFormat::kRovingSecondLine;
    std::string name;
    std::string code;  ///< three or four characters
};

/// True for the geocentre, and for any other location that has no horizon.
inline bool is_body_center(const StationRecord& station) {
    return station.rho_cos_phi == 0 && station.rho_sin_phi == 0;
}

/// A place given by east longitude and latitude (degrees) and altitude (metres), with its parallax
/// constants in equatorial radii of `body`. Three zeros stand for the centre of the body. Code and name are
/// left to the caller.
StationRecord geodetic_station(double lon_degrees, double lat_degrees, double alt, int body);

}  // namespace zelvanor
