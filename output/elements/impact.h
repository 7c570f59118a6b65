// Where and when a two-body orbit meets the surface of its central body.
#pragma once

#include <optional>

#include "lib/frames/angles.h"
#include "lib/frames/vector3.h"
#include "lib/orbits/elements.h"

namespace zelvanor {

/// What `planet_fixed_lon_lat` measures.
enum class PlaceMeasure {
    kGeodetic,   ///< geodetic latitude, and altitude above the body's figure
    kGeocentric  ///< geocentric latitude, and distance from the body's centre
};

struct PlanetFixedPlace {
    LonLat place;       ///< radians; the longitude is east, in [0, 2 pi)
    double metres = 0;  ///< altitude or distance
};

/// The place on `body` under `position` (AU from its centre, equatorial J2000) at `jd_ut`.
PlanetFixedPlace planet_fixed_lon_lat(double jd_ut, const Vec3& position, int body,
                                      PlaceMeasure measure = PlaceMeasure::kGeodetic);

enum class CrossingKind { kImpact, kLaunch };

struct SurfaceCrossing {
    CrossingKind kind = CrossingKind::kImpact;
    double jd = 0;  ///< TT
    LonLat place;   ///< as in `PlanetFixedPlace`, geodetic
};

/// The crossing of the surface (for the Earth, of the height COLLISION_ALTITUDE) within two hours
/// before or after the pericentre of `elements`, which are ecliptic J2000. Good to a millisecond.
/// Nothing when the pericentre lies higher than that.
std::optional<SurfaceCrossing> impact_or_launch_time(const ElementsRecord& elements, CrossingKind kind);

}  // namespace zelvanor
