/*
 * Computes where a numbered point near two bodies is and how it moves. The number leads to a
 * station line that names the bodies and a fraction; the states of both bodies at the date then
 * give a relative vector, which is scaled or turned by 60 degrees. Nothing is kept here between
 * calls.
 */
#include "obs/stations/two_body_point.h"

#include <numbers>
#include <optional>

#include "lib/bodies/planet_cache.h"
#include "lib/orbits/state_vector.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/stations/observatory_codes.h"

namespace zelvanor {

namespace {

constexpr int kPointsPerPair = 5;
constexpr int kLeadingPoint = 3;  ///< counted from 0 within the group; the trailing one follows

struct PointDefinition {
    int first_body;
    int second_body;
    double fraction;
};

// The fraction is required for all five kinds of point, although the two 60-degree points do not
// use it. The line must also contain the full code, so an empty result fails here too.
std::optional<PointDefinition> find_definition(int point_number) {
    const std::string code = format_text("@%d", point_number);
    const std::string line = find_station_line(code).value_or("");
    std::string_view numbers = from_column(line, 6);
    const int first = take_int(numbers).value_or(-1);
    const int second = take_int(numbers).value_or(-1);
    const std::optional<double> fraction = take_double(numbers);
    const auto is_body = [](int body) { return body >= kSun && body <= kMoon; };
    if (!contains(line, code) || !is_body(first) || !is_body(second) || !fraction)
        return std::nullopt;
    return PointDefinition{first, second, *fraction};
}

/// Paired with the Moon, body 3 is the Earth itself; otherwise it is the barycentre of the two.
StateVector body_state(int body, int partner, double jd) {
    if (body == kMoon)
        body = kHeliocentricMoon;
    else if (body == kEarth && partner == kMoon)
        body = kHeliocentricEarth;
    return {get_cached_planet_position(body, jd), get_cached_planet_velocity(body, jd)};
}

}  // namespace

ObserverState two_body_point_posn(int point_number, double jd) {
    const std::optional<PointDefinition> point = find_definition(point_number);
    if (!point)
        return {.status = -1};
    const StateVector first = body_state(point->first_body, point->second_body, jd);
    const StateVector relative = body_state(point->second_body, point->first_body, jd) - first;
    // Numbers count from 1 within a group: 9001 gives 0, 9004 gives 3 (ahead) and 9005 gives 4
    // (behind).
    const int kind = (point_number - 1) % kPointsPerPair;
    const Vec3 pole = unit_vector(vec3_cross(relative.position, relative.velocity));
    const auto toward_point = [&](const Vec3& v) {
        constexpr double kSin60 = std::numbers::sqrt3 / 2;
        if (kind < kLeadingPoint)
            return v * point->fraction;
        // Half of v plus sin 60 times its perpendicular is v turned by 60 degrees with its length
        // kept. The velocity gets the same turn, with the pole held fixed.
        return v * 0.5 + vec3_cross(pole, v) * (kind == kLeadingPoint ? kSin60 : -kSin60);
    };
    return {first.position + toward_point(relative.position),
            first.velocity + toward_point(relative.velocity)};
}

}  // namespace zelvanor
