#pragma once
/// The sources behind the planet cache: a JPL ephemeris (the setting JPL_FILENAME, else the first
/// file of "jpl_eph.txt" that opens; without either file the run ends), short series where that has
/// no answer, and the asteroid element file.

#include <optional>
#include <span>
#include <string>

#include "lib/bodies/body_numbers.h"
#include "lib/frames/vector3.h"

namespace zelvanor {

/// What `find_cached_planet_position` answers, computed afresh, for the bodies that the cache
/// stores (not kHeliocentricEarth and kHeliocentricMoon). The first time in a run that the series
/// stand in for the JPL ephemeris, the user is told.
std::optional<Vec3> compute_planet_position(int body, double jd);

/// The same answers for bodies 1 to 10 together, which is quicker. False, with nothing written, when they
/// have to be asked for one by one.
bool compute_all_planet_positions(double jd, std::span<Vec3, kMoon> positions);

/// All zero when there is no JPL ephemeris.
struct EphemerisSpan {
    int version = 0;
    int first_jd = 0;  ///< truncated
    int last_jd = 0;   ///< truncated
};

/// Opens the JPL ephemeris if that has not been tried yet.
EphemerisSpan get_ephemeris_span();

/// "\nUsing DE405/LE405; covers years 1960.0 to 2060.1\n", or a text saying that there is no JPL
/// ephemeris.
std::string describe_ephemeris();

/// Closes the JPL ephemeris, and lets the series announce themselves again. Part of `release_planet_cache`.
void release_planet_source();

}  // namespace zelvanor
