/*
 * Converts between vectors, pairs of spherical coordinates, and distance with position angle,
 * using atan2 and hypot instead of inverse sines and cosines, which lose digits near their limits.
 */
#include "lib/frames/angles.h"

#include "lib/support/numbers.h"

namespace zelvanor {

RaDec xyz_to_ra_dec(const Vec3& vector) {
    return {angle_0_to_2pi(std::atan2(vector.y, vector.x)),
            std::atan2(vector.z, std::hypot(vector.x, vector.y))};
}

SkySeparation separation_and_position_angle(LonLat from, LonLat to) {
    // The unit vector toward `to` in the local axes of `from`, formed from differences of angles so
    // that close points keep their digits.
    const double versine = 2 * square(std::sin((to.lon - from.lon) / 2)) * std::cos(to.lat);
    // The versine is (1 - cos dlon) * cos(to.lat), which makes this the cosine of the distance.
    const double up = std::cos(to.lat - from.lat) - versine * std::cos(from.lat);
    const double north = std::sin(to.lat - from.lat) + versine * std::sin(from.lat);
    const double east = std::sin(to.lon - from.lon) * std::cos(to.lat);
    const double distance = std::atan2(std::hypot(north, east), up);
    if (north == 0 && east == 0)
        return {distance, 0, false};
    // East is negated because the angle grows toward decreasing longitude: a point due east gets 3
    // pi / 2.
    return {distance, angle_0_to_2pi(std::atan2(-east, north)), true};
}

LonLat offset_by_separation_and_position_angle(LonLat from, double distance, double position_angle) {
    const double north = std::sin(distance) * std::cos(position_angle);
    // The y axis points toward increasing longitude, hence the minus sign.
    const Vec3 point{std::cos(distance) * std::cos(from.lat) - north * std::sin(from.lat),
                     -std::sin(distance) * std::sin(position_angle),
                     std::cos(distance) * std::sin(from.lat) + north * std::cos(from.lat)};
    const double from_axis = std::hypot(point.x, point.y);
    // At a pole `from.lon` is kept. The longitude is not reduced to one turn.
    return {from.lon + (from_axis == 0 ? 0 : std::atan2(point.y, point.x)), std::atan2(point.z, from_axis)};
}

}  // namespace zelvanor
