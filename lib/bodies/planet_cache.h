#pragma once
/// Where the planets, the Moon and the perturbing asteroids are: the entry for the whole program.
/// Answers are heliocentric (kMoon: geocentric) in ecliptic J2000, in AU or AU/day, at a Julian Day
/// in TT. Bodies are numbered as in body_numbers.h. Each answer is computed once and kept, because
/// integrations ask for the same times again and again: in at most 90 MB, and 96 MB more for asteroids.

#include <cstdint>
#include <optional>
#include <span>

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

/// From the heliocentric barycentre of the two and the geocentric Moon; positions or velocities alike.
constexpr EarthAndMoon split_barycentre(const Vec3& barycentre, const Vec3& moon) {
    constexpr double kMoonMassShare = 0.012150568040878496;
    constexpr double kEarthMassShare = 0.98784943195912156;
    return {barycentre - kMoonMassShare * moon, barycentre + kEarthMassShare * moon};
}

/// Element n - 1 is the position of body n.
using PlanetPositions = std::span<const Vec3, kMoon>;

/// The force model's request: bodies 1 to 10 in one look-up. Only those whose bit n is set in `bodies`
/// are sure to be filled in. The view lasts until the next request to the cache.
PlanetPositions get_cached_planet_positions(std::uint32_t bodies, double jd);

/// How many computed answers the cache holds. A part of it that is full starts afresh.
std::int64_t planet_positions_computed();

/// Empties the cache and closes the JPL ephemeris; the next request looks for it again.
void release_planet_cache();

}  // namespace zelvanor
