/*
 * Geometry along an observation's line of sight: where it meets a sphere about the Sun or another
 * body, or the cone of the Earth's shadow, and how a vector splits along and across it. Crossings
 * are found by solving a quadratic for the distance from the observer, which relies on `vect`
 * being a unit vector. The sky-plane and shadow calculations share one right-handed frame built
 * around a given direction.
 */
#include "engine/initial/line_of_sight.h"

#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/initial/polynomial_roots.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// The Sun's radius less the Earth's, in AU: over their distance, the slope of the umbral cone.
constexpr double kUmbraTaper = 0.004607832028454133;
constexpr double kEarthRadiusKm = 6378.14;

/// Along `direction` from `origin`, to where the line leaves a sphere about the zero point.
double far_sphere_crossing(const Vec3& origin, const Vec3& direction, double radius) {
    // Solves t^2 + 2 half_b t + |origin|^2 - radius^2 = 0 for its larger root. From (1, 0, 0)
    // along (1, 0, 0) with radius 3, half_b is 1, the discriminant 9 and the result 2. The result
    // is negative when the whole sphere lies behind the origin, and a line that merely touches it
    // counts as a miss.
    const double half_b = vec3_dot(origin, direction);
    const double discriminant = square(half_b) - vec3_dot(origin, origin) + square(radius);
    return discriminant > 0 ? std::sqrt(discriminant) - half_b : kNoCrossing;
}

}  // namespace

// Changes the three fields together, since position and solar distance both follow from `r`.
void set_obs_distance(ObservationRecord& obs, double r) {
    obs.r = r;
    obs.obj_posn = obs.obs_posn + r * obs.vect;
    obs.solar_r = vec3_length(obs.obj_posn);
}

double distance_at_solar_range(const ObservationRecord& obs, double distance) {
    return far_sphere_crossing(obs.obs_posn, obs.vect, distance);
}

double distance_at_body_range(const ObservationRecord& obs, double distance, int body) {
    const Vec3 center = get_body_position_velocity(obs.jd, body).position;
    return far_sphere_crossing(obs.obs_posn - center, obs.vect, distance);
}

// Moves the body back along its velocity by the light time, about 42 minutes at 5 AU. This is a
// single first-order step: the distance is that of the undelayed position.
Vec3 retarded_position(int body, const ObservationRecord& obs) {
    const StateVector state = get_body_position_velocity(obs.jd, body);
    return state.position - state.velocity * (vec3_length(state.position - obs.obs_posn) / kSpeedOfLight);
}

// The first component is negated and the one along the line of sight comes last: for `vect` (1, 0,
// 0), the vector (0, 1, 0) gives (-1, 0, 0).
Vec3 sky_plane_components(const ObservationRecord& obs, const Vec3& vector) {
    const Matrix3 frame = unit_vector_and_frame(obs.vect).value_or(matrix3_identity());
    return {-vec3_dot(frame[1], vector), vec3_dot(frame[2], vector), vec3_dot(frame[0], vector)};
}

std::optional<Matrix3> unit_vector_and_frame(const Vec3& vector) {
    Vec3 along = vector;
    // Written as a negation so that a NaN length is refused as well as zero.
    if (!(vec3_normalize(along) > 0))
        return std::nullopt;
    Vec3 level{-along.y, along.x, 0};
    // Along the z axis there is no preferred level direction, so a fixed one keeps the frame
    // defined.
    if (vec3_normalize(level) == 0)
        level = {1, 0, 0};
    return Matrix3{along, level, vec3_cross(along, level)};
}

double earth_umbra_distance(const ObservationRecord& obs) {
    const Vec3 earth = get_body_position_velocity(obs.jd, kEarth).position;
    const Matrix3 frame = unit_vector_and_frame(earth).value_or(matrix3_identity());
    const double slope = kUmbraTaper / vec3_length(earth);

    // In Earth radii, with x pointing away from the Sun, the cone is y^2 + z^2 = (1 - slope x)^2.
    const Vec3 origin = matrix3_apply(frame, obs.obs_posn - earth) / kEarthRadiusAu;
    // Only the origin is scaled to Earth radii; the direction stays a unit vector, so the roots
    // are in Earth radii too.
    const Vec3 direction = matrix3_apply(frame, obs.vect);
    const double radius = 1 - slope * origin.x;
    const auto roots =
        solve_quadratic(square(direction.y) + square(direction.z) - square(slope * direction.x),
                        2 * (origin.y * direction.y + origin.z * direction.z + slope * direction.x * radius),
                        square(origin.y) + square(origin.z) - square(radius));
    // Equal roots mean that the line just touches the cone. The result is in kilometres, unlike
    // the sphere crossings above, which are in AU.
    return roots && roots->plus != roots->minus ? roots->plus * kEarthRadiusKm : kNoCrossing;
}

}  // namespace zelvanor
