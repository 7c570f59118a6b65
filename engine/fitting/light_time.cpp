#include "engine/fitting/light_time.h"

#include <algorithm>

#include "engine/dynamics/point_mass.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr int kLightTimeIterations = 4;
constexpr double kSolarSchwarzschildRadius = 2 * kSolarGm / square(kSpeedOfLight);  // AU

/// The deflection of light from a source in the unit direction `source` from the Sun is proportional to
/// this. The floor keeps it finite for a ray through the middle of the Sun.
double deflection_factor(const Vec3& source, const Vec3& toward_observer) {
    constexpr double kFloor = 1e-9;
    return 1 / std::max(1 + plain_dot(source, toward_observer), kFloor);
}

/// Astrometry is measured against stars whose light is bent too, and by more than the object's. What is
/// left moves the object toward the Sun (Explanatory Supplement 1992, section 3.26).
/// A shift away from the Sun, or one not divided by the observer's distance, would add to the error instead.
Vec3 differential_light_bending(const Vec3& object, const Vec3& observer) {
    constexpr double kShortestPath = 1e-10;
    const Vec3 sight = object - observer;
    const double distance = vec3_length(sight), e = vec3_length(observer), q = vec3_length(object);
    if (distance < kShortestPath || e == 0 || q == 0)
        return {};
    const Vec3 toward_observer = observer / e, direction = sight / distance;
    const Vec3 away_from_sun = toward_observer - direction * plain_dot(direction, toward_observer);
    const double of_object = deflection_factor(object / q, toward_observer) * distance / q;
    const double of_star = deflection_factor(direction, toward_observer);
    return away_from_sun * ((of_object - of_star) * kSolarSchwarzschildRadius / e * distance);
}

}  // namespace

StateVector apply_light_time(double jd, const StateVector& state, const Vec3& observer, Signal signal) {
    // Light travels straight in the barycentric frame, in which the Sun moves while it is under way.
    const Vec3 velocity = signal == Signal::kRadar
                              ? state.velocity
                              : state.velocity - get_cached_planet_velocity(kSolarSystemBarycentre, jd);
    const Vec3 acceleration = state.position == Vec3{} ? Vec3{} : -kSolarGm * inverse_square(state.position);
    Vec3 position = state.position;
    double dt = 0;
    for (int iteration = 0; iteration < kLightTimeIterations; ++iteration) {
        dt = -vec3_distance(position, observer) / kSpeedOfLight;
        position = state.position + dt * (velocity + dt / 2 * acceleration);
    }
    if (light_bending_enabled)
        position += differential_light_bending(position, observer);
    return {position, velocity + dt * acceleration};
}

}  // namespace zelvanor
