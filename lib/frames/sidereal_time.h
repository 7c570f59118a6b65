#pragma once

namespace zelvanor {

/// Greenwich mean sidereal time (IAU 1982) in radians at a JD in UT1; not reduced to one turn.
double mean_sidereal_time(double jd_ut);

}  // namespace zelvanor
