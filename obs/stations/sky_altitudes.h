#pragma once

#include <optional>

#include "obs/observation.h"

namespace zelvanor {

/// The azimuth of anything seen from a spacecraft, whose horizon has no north.
inline constexpr double kNoAzimuth = -99.;

struct SkyDirection {
    double azimuth = kNoAzimuth;  ///< degrees from north through east
    double altitude = 0.;         ///< degrees, without refraction

    bool has_azimuth() const { return azimuth >= -90.; }
};

struct SunAndObjectAltAz {
    SkyDirection sun;
    SkyDirection object;
};

/// Where the Sun and the object stood for an observation. For a spacecraft, altitudes count from
/// the plane normal to its offset. Nothing for the geocentre or for a station off the Earth.
std::optional<SunAndObjectAltAz> sun_and_object_alt_az(const ObservationRecord& obs);

}  // namespace zelvanor
