#pragma once
/// Where the planets, the Moon and the perturbing asteroids are: the entry for the whole program.
/// Answers are heliocentric (kMoon: geocentric) in ecliptic J2000, in AU or AU/day, at a Julian Day
/// in TT. Bodies are numbered as in body_numbers.h. Each answer is computed once and kept, in at
/// most 85 MB, because integrations ask for the same times again and again.

#include <cstdint>
#include <optional>

#include "lib/bodies/body_numbers.h"
#include "lib/bodies/planet_source.h"
#include "lib/frames/vector3.h"

namespace zelvanor {

/// The position of `body`, or with kVelocityBodyOffset added, its velocity. Zeros for the Sun, an
/// unknown body, and an asteroid that the element file cannot give.
Vec3 get_cached_planet_position(int body, double jd);

inline Vec3 get_cached_planet_velocity(int body, double jd) {
    return get_cached_planet_position(body + kVelocityBodyOffset, jd);
}

/// As `get_cached_planet_position`, but nothing for an asteroid that the element file cannot give.
std::optional<Vec3> find_cached_planet_position(int body, double jd);

struct EarthAndMoon {
    Vec3 earth;
    Vec3 moon;
};

/// Both heliocentric.
EarthAndMoon earth_moon_posn(double jd);
EarthAndMoon earth_moon_vel(double jd);

/// How many answers were computed since the cache was last emptied.
std::int64_t planet_positions_computed();

/// Empties the cache and closes the JPL ephemeris; the next request looks for it again.
void release_planet_cache();

}  // namespace zelvanor
