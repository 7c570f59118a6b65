#pragma once
/// Io, Europa, Ganymede and Callisto from Lieske's theory E5, in the form given by Meeus
/// (Astronomical Algorithms, 2nd ed., chapter 44).

#include <array>

#include "lib/frames/vector3.h"

namespace zelvanor {

/// Bits 0-3 of the selection choose Io to Callisto.
enum GalileanSelection : unsigned {
    kAllGalileanSatellites = 0x0f,
    kJupiterPoleDirection = 0x10,
};

/// Referred to the ecliptic and mean equinox *of the date*; zero where not selected.
struct GalileanPositions {
    std::array<Vec3, 4> satellites{};  ///< from Jupiter's centre, in its equatorial radii
    Vec3 pole{};                       ///< unit vector toward Jupiter's north pole
};

GalileanPositions galilean_satellite_positions(double jd_tt, unsigned selection = kAllGalileanSatellites);

}  // namespace zelvanor
