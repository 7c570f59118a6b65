#include "lib/frames/sidereal_time.h"

#include <cmath>

#include "lib/support/constants.h"

namespace zelvanor {

// Meeus, Astronomical Algorithms, (12.4). Whole days contribute only their excess over a full turn,
// which keeps the angle small and its fraction exact.
double mean_sidereal_time(double jd_ut) {
    const long double days = static_cast<long double>(jd_ut) - kJ2000;
    const long double whole_days = std::floor(days);
    const long double t = days / kDaysPerCentury;
    const long double degrees = (days - whole_days) * 360.98564736629L + 280.46061837L +
                                whole_days * 0.98564736629L + (0.000387933L - t / 38710000) * t * t;
    return static_cast<double>(degrees * kRadiansPerDegree);
}

}  // namespace zelvanor
