#pragma once
/// How the Sun lights an object, and where the Moon stands beside it. Distances are in AU and angles in
/// radians. For an observer on the Moon, the Earth takes the Moon's place in the sky.

#include "output/ephemeris/ephemeris_step.h"

namespace zelvanor {

inline constexpr double kMoonRadiusAu = 1737.4 / kKmPerAu;

/// The magnitude of an object that gets no sunlight, and the greatest there is.
inline constexpr double kUnlitMagnitude = 999;

struct Lighting {
    double solar_r = 0;  ///< from the Sun to the object
    double elongation = 0;
    double phase_angle = 0;
    double sun_fraction = 1;  ///< of the Sun's light that passes the Earth and the Moon
    double magnitude = 0;

    Vec3 to_moon;                ///< from the observer, ecliptic J2000
    double moon_elongation = 0;  ///< from the Sun
    double moon_separation = 0;  ///< from the object
};

/// For the nominal orbit of the step.
Lighting compute_lighting(const EphemerisStep& step, double abs_mag);

/// The magnitudes by which the Earth's shadow dims the Moon at a JD (TT); 0 outside an eclipse.
double lunar_eclipse_dimming(double jd);

}  // namespace zelvanor
