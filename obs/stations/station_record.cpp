/*
 * Builds a station from degrees and metres, wrapping western longitudes (-70 becomes 290) before
 * the conversion to radians.
 */
#include "obs/stations/station_record.h"

#include "lib/frames/body_figure.h"
#include "lib/support/constants.h"

namespace zelvanor {

StationRecord geodetic_station(double lon_degrees, double lat_degrees, double alt, int body) {
    StationRecord station;
    station.lon = (lon_degrees < 0 ? lon_degrees + 360 : lon_degrees) * kRadiansPerDegree;
    station.lat = lat_degrees * kRadiansPerDegree;
    station.alt = alt;
    station.planet_no = body;
    station.source_format = StationFormat::kGeodetic;
    // For three zeros the parallax constants stay 0, which is what `is_body_center` tests.
    if (lon_degrees != 0 || lat_degrees != 0 || alt != 0) {
        const ParallaxConstants parallax = station_parallax_constants(station.lat, alt, body);
        station.rho_cos_phi = parallax.rho_cos_phi;
        station.rho_sin_phi = parallax.rho_sin_phi;
    }
    return station;
}

}  // namespace zelvanor
