#include "engine/dynamics/surface_contact.h"

#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/oblateness.h"
#include "lib/frames/body_figure.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kTimeResolution = 1e-8;  // days: under a millisecond
/// Near a body the steps are short, and the cubic through a step's end states strays from the integrated
/// path by metres. So a cubic that stays this share of the radius above the surface shows a miss.
constexpr double kCubicMargin = 0.01;

/// The Sun, and the planet whose neighbourhood holds either end of the step, with the Moon beside the
/// Earth. Bit n stands for body n.
PerturberMask bodies_near(const IntegrationStepPath& step) {
    PerturberMask bodies = perturber_bit(kSun);
    for (const auto& [jd, state] : {std::pair{step.t0, step.start}, {step.t1, step.end}})
        bodies |= planet_with_moon(nearby_planet_test(centuries_since_j2000(jd), state.position));
    return bodies;
}

/// The path of one step as seen from one body.
struct RelativePath {
    const IntegrationStepPath& step;
    int body;
    double height;  ///< metres: where the surface lies above the figure
    StateVector start = relative_at(step.t0);
    StateVector end = relative_at(step.t1);

    StateVector relative_at(double jd) const {
        const StateVector object = jd == step.t0   ? step.start
                                   : jd == step.t1 ? step.end
                                                   : step.state_at(step.context, jd);
        return object - get_body_position_velocity(jd, body);
    }

    /// The figure lies within the sphere of the equatorial radius.
    double outer_radius() const { return (body_equatorial_radius(body) + height) / kMetresPerAu; }

    bool is_below(double jd, const StateVector& relative) const {
        return vec3_length(relative.position) < outer_radius() &&
               altitude_above_figure(body, jd, relative.position) < height;
    }

    bool is_below(double jd) const { return is_below(jd, relative_at(jd)); }

    /// Positive while the distance grows in the direction of the integration.
    double receding_rate(const StateVector& relative) const {
        return (step.t1 - step.t0) * vec3_dot(relative.position, relative.velocity);
    }
};

/// The time between `outside` and `inside` at which `is_inside` turns true, to `kTimeResolution`.
template <typename IsInside>
double bisect(double outside, double inside, IsInside is_inside) {
    while (std::fabs(inside - outside) > kTimeResolution) {
        const double middle = (outside + inside) / 2;
        if (middle == outside || middle == inside)
            break;
        (is_inside(middle) ? inside : outside) = middle;
    }
    return inside;
}

/// The distance at the closest point of the cubic through the end states, from an approach to a recession.
double closest_distance_on_cubic(const RelativePath& path) {
    const double h = path.step.t1 - path.step.t0;
    const Vec3 &p0 = path.start.position, &p1 = path.end.position;
    const Vec3 v0 = h * path.start.velocity, v1 = h * path.end.velocity;
    const auto position = [&](double s) {
        return (2 * s * s * s - 3 * s * s + 1) * p0 + (s * s * s - 2 * s * s + s) * v0 +
               (3 * s * s - 2 * s * s * s) * p1 + (s * s * s - s * s) * v1;
    };
    const auto is_receding = [&](double s) {
        const Vec3 rate = (6 * s * s - 6 * s) * p0 + (3 * s * s - 4 * s + 1) * v0 + (6 * s - 6 * s * s) * p1 +
                          (3 * s * s - 2 * s) * v1;
        return vec3_dot(position(s), rate) > 0;
    };
    return vec3_length(position(bisect(0, 1, is_receding)));
}

/// A time at which the object is below the surface, if the step takes it there.
std::optional<double> time_below(const RelativePath& path) {
    const IntegrationStepPath& step = path.step;
    if (path.is_below(step.t1, path.end))
        return step.t1;
    if (!(path.receding_rate(path.start) < 0 && path.receding_rate(path.end) > 0))
        return std::nullopt;
    const double radius = path.outer_radius();
    if (closest_distance_on_cubic(path) > radius + kCubicMargin * radius)
        return std::nullopt;
    const double closest =
        bisect(step.t0, step.t1, [&](double jd) { return path.receding_rate(path.relative_at(jd)) > 0; });
    return path.is_below(closest) ? std::optional(closest) : std::nullopt;
}

std::optional<double> crossing_time(const RelativePath& path) {
    if (path.is_below(path.step.t0, path.start))
        return path.step.t0;
    const std::optional<double> below = time_below(path);
    if (!below)
        return std::nullopt;
    return bisect(path.step.t0, *below, [&](double jd) { return path.is_below(jd); });
}

}  // namespace

std::optional<SurfaceContact> surface_contact_in_step(const IntegrationStepPath& step, double earth_height) {
    const PerturberMask bodies = bodies_near(step);
    std::optional<SurfaceContact> first;
    for (int body = kSun; body <= kMoon; ++body) {
        if (!(bodies & perturber_bit(body)))
            continue;
        const RelativePath path{step, body, body == kEarth ? earth_height : 0};
        const std::optional<double> jd = crossing_time(path);
        if (jd && (!first || (*jd - first->jd) * (step.t1 - step.t0) < 0))
            first = SurfaceContact{body, *jd};
    }
    return first;
}

double altitude_above_figure(int body, double jd, const Vec3& offset) {
    const double radius = body_equatorial_radius(body) / kMetresPerAu;
    if (body_axis_ratio(body) == 1)
        return (vec3_length(offset) - radius) * kMetresPerAu;
    const Vec3 pole = cached_planet_orientation(body, jd)[kAxisZ];
    const Vec3 in_radii = offset / radius;
    return lat_alt_from_parallax(vec3_length(vec3_cross(pole, in_radii)), vec3_dot(pole, in_radii), body)
        .altitude;
}

}  // namespace zelvanor
