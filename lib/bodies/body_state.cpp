/*
 * Reads a body's position and velocity from the planet cache, both under one translated number.
 */
#include "lib/bodies/body_state.h"

#include "lib/bodies/body_numbers.h"
#include "lib/bodies/planet_cache.h"

namespace zelvanor {

int planet_cache_number(int body) {
    // Untranslated, 3 would give the Earth-Moon barycentre and 10 a geocentric Moon.
    if (body == kEarth)
        return kHeliocentricEarth;
    if (body == kMoon)
        return kHeliocentricMoon;
    return body < 0 ? kSolarSystemBarycentre : body;
}

StateVector get_body_position_velocity(double jd, int body) {
    const int number = planet_cache_number(body);
    return {get_cached_planet_position(number, jd), get_cached_planet_velocity(number, jd)};
}

}  // namespace zelvanor
