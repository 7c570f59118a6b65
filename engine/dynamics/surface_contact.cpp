#include "engine/dynamics/surface_contact.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/oblateness.h"
#include "lib/bodies/body_masses.h"
#include "lib/frames/body_figure.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kTimeResolution = 1e-8;  // days: under a millisecond
/// Near a body the steps are short, and the cubic through a step's end states strays from the integrated
/// path by metres. So a cubic that stays this share of the radius above the surface shows a miss.
constexpr double kCubicMargin = 0.01;
/// Beyond this many radii from the centre, and the stray of the two-body path, a step passes clear of a body.
constexpr double kNearRadii = 3;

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

/// Days until an object on an ellipse of semimajor axis `a`, eccentricity `e` and mean motion `n` (radians a
/// day), now at the eccentric anomaly `now` and further than `distance` from the focus, first comes that
/// close: forward in time or back.
double days_until_within_on_ellipse(double a, double e, double n, double now, double distance, bool forward) {
    const double within = std::acos(std::clamp((1 - distance / a) / e, -1., 1.));
    const double mean_within = within - e * std::sin(within);
    const double mean_now = std::remainder(now - e * std::sin(now), kTwoPi);      // from -pi to pi
    const double mean_from_within = mean_now < 0 ? mean_now + kTwoPi : mean_now;  // from mean_within on
    return (forward ? kTwoPi - mean_within - mean_from_within : mean_from_within - mean_within) / n;
}

/// Whether the two-body path about a body of `gm`, from the state `relative` to it, comes within `distance`
/// of its centre within `days`, which are negative for a path back in time.
bool conic_comes_within(const StateVector& relative, double gm, double distance, double days) {
    const Vec3 &position = relative.position, &velocity = relative.velocity;
    const double r = vec3_length(position);
    if (r < distance)
        return true;
    const double v_squared = vec3_dot(velocity, velocity);
    const Vec3 momentum = vec3_cross(position, velocity);
    const double h_squared = vec3_dot(momentum, momentum);
    const double energy = v_squared / 2 - gm / r;
    const double e = std::sqrt(std::max(0., 1 + 2 * energy * h_squared / (gm * gm)));
    if (h_squared / (gm * (1 + e)) > distance)  // the pericentre
        return false;
    const double radial = vec3_dot(position, velocity);
    if (energy < 0) {  // a bound object comes back
        const double a = -gm / (2 * energy);
        const double now = std::atan2(radial / std::sqrt(gm * a), 1 - r / a);  // times e, both
        const double days_needed =
            days_until_within_on_ellipse(a, e, std::sqrt(gm / (a * a * a)), now, distance, days > 0);
        return days_needed <= std::fabs(days);
    }
    if (days * radial >= 0)  // receding on an open path, so only further away
        return false;
    // Closing in, the object is never faster than at `distance` itself.
    const double speed_there = std::sqrt(v_squared + 2 * gm * (1 / distance - 1 / r));
    return r - distance <= speed_there * std::fabs(days);
}

/// The pull, in AU/day^2, that the two-body path about a planet or the Moon leaves out: the difference of the
/// Sun's pulls (the Earth's for the Moon) on the object and on the body. It shrinks as the object closes in.
double tidal_pull(int body, double jd, const Vec3& object) {
    if (body == kSun)
        return 0;
    const int other = body == kMoon ? kEarth : kSun;
    const Vec3 at = other == kSun ? Vec3{} : get_body_position_velocity(jd, other).position;
    const auto pull = [&](const Vec3& on) {
        const Vec3 toward = at - on;
        const double d = vec3_length(toward);
        return toward * (body_gm(other) / (d * d * d));
    };
    return vec3_length(pull(object) - pull(get_body_position_velocity(jd, body).position));
}

}  // namespace

bool path_may_near_surface(double jd, const StateVector& state, double days, double earth_height) {
    const PerturberMask bodies =
        perturber_bit(kSun) | planet_with_moon(nearby_planet_test(centuries_since_j2000(jd), state.position));
    for (int body = kSun; body <= kMoon; ++body) {
        if (!(bodies & perturber_bit(body)))
            continue;
        const double radius =
            (body_equatorial_radius(body) + (body == kEarth ? earth_height : 0)) / kMetresPerAu;
        // Twice what the pull that the two-body path leaves out moves the object off it in that time.
        const double near = kNearRadii * radius + days * days * tidal_pull(body, jd, state.position);
        // The states are heliocentric.
        const StateVector relative = body == kSun ? state : state - get_body_position_velocity(jd, body);
        if (conic_comes_within(relative, body_gm(body), near, days))
            return true;
    }
    return false;
}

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
