#pragma once
/// Saturn's larger satellites from Dourneau's theory, in the form given by Meeus (Astronomical
/// Algorithms, 2nd ed., chapter 46), and Phoebe from precessing mean elements.

#include "lib/frames/vector3.h"

namespace zelvanor {

// GCC takes these scoped names for shadows of the body numbers (GCC bug 55776).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class SaturnSatellite {
    kMimas = 0,
    kEnceladus,
    kTethys,
    kDione,
    kRhea,
    kTitan,
    kHyperion,
    kIapetus,
    kPhoebe,
};
#pragma GCC diagnostic pop

/// The position relative to Saturn's centre, in AU, ecliptic J2000.
Vec3 saturn_satellite_position(double jd_tt, SaturnSatellite satellite);

}  // namespace zelvanor
