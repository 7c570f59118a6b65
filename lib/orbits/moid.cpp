#include "lib/orbits/moid.h"

#include <cmath>
#include <limits>

#include "lib/frames/angles.h"
#include "lib/frames/body_figure.h"
#include "lib/frames/matrix3.h"
#include "lib/orbits/kepler.h"
#include "lib/orbits/minimizer.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

// The distance from a point to an ellipse has a closed form, so the search is in one variable: the
// true anomaly on the object's orbit. It samples the part of that orbit which could beat the best
// distance so far, and refines every local minimum.

namespace zelvanor {
namespace {

constexpr double kMaxRadius = 1000;  // AU
constexpr double kMaxScanStep = 5 * kRadiansPerDegree;
constexpr double kAnomalyTolerance = 1e-6 * kRadiansPerDegree;
constexpr double kSquaredDistanceTolerance = 1e-7;  // AU^2

struct MoidSearch {
    const ElementsRecord& reference;
    const ElementsRecord& object;
    Vec3 object_p;  ///< the object's P and Q along the reference orbit's P, Q and pole
    Vec3 object_q;
    FunctionSample best{0, std::numeric_limits<double>::infinity()};  ///< anomaly, squared distance
};

/// Q along the motion, whichever way a hyperbola stores it.
Vec3 forward_vector(const ElementsRecord& orbit) {
    return orbit.angular_momentum < 0 ? -orbit.sideways : orbit.sideways;
}

double capped_radius(const ElementsRecord& orbit, double cos_anomaly) {
    const double radius = (1 + orbit.ecc) * orbit.q / (1 + orbit.ecc * cos_anomaly);
    return radius > kMaxRadius || radius < 0 ? kMaxRadius : radius;
}

/// The anomaly in [0, pi] at which the orbit comes nearest to having `radius`.
double anomaly_at_radius(const ElementsRecord& orbit, double radius) {
    if (orbit.ecc == 0)
        return radius > orbit.q ? kPi : 0;
    return acos_clamped(((1 + orbit.ecc) * orbit.q - radius) / (orbit.ecc * radius));
}

MoidSearch start_search(const ElementsRecord& reference, const ElementsRecord& object) {
    const Matrix3 axes{reference.perih_vec, reference.sideways,
                       vec3_cross(reference.perih_vec, reference.sideways)};
    return {reference, object, matrix3_apply(axes, object.perih_vec),
            matrix3_apply(axes, forward_vector(object))};
}

Vec3 object_point(const MoidSearch& search, double anomaly) {
    const double cosine = std::cos(anomaly);
    return capped_radius(search.object, cosine) *
           (cosine * search.object_p + std::sin(anomaly) * search.object_q);
}

/// The normal of the reference ellipse that passes under `point`, and the distance along it.
GeodeticPlace normal_to_ellipse(const ElementsRecord& ellipse, const Vec3& point) {
    const double a = ellipse.major_axis;
    return parallax_to_geodetic_latitude(a, a * ellipse.minor_to_major, point.x + a * ellipse.ecc, point.y);
}

/// The squared distance from a point of the object's orbit to the reference ellipse.
double moid_distance_at_anomaly(const MoidSearch& search, double anomaly) {
    const Vec3 point = object_point(search, anomaly);
    return square(normal_to_ellipse(search.reference, point).altitude) + square(point.z);
}

FunctionSample try_anomaly(MoidSearch& search, double anomaly) {
    const FunctionSample sample{anomaly, moid_distance_at_anomaly(search, anomaly)};
    if (sample.f < search.best.f)
        search.best = sample;
    return sample;
}

/// The places where the object is at the reference orbit's distance, or in its plane.
void try_likely_anomalies(MoidSearch& search) {
    const double same_distance = anomaly_at_radius(search.object, search.reference.major_axis);
    try_anomaly(search, same_distance);
    try_anomaly(search, -same_distance);
    if (search.object.ecc < 1) {
        const double node = std::atan2(-search.object_p.z, search.object_q.z);
        try_anomaly(search, node);
        try_anomaly(search, node + kPi);
    }
}

void refine_minimum(MoidSearch& search, FunctionSample before, FunctionSample lowest, FunctionSample after) {
    MinimizerState state = minimizer_init(before, lowest, after);
    state.xtol = kAnomalyTolerance;
    state.ftol = kSquaredDistanceTolerance;
    for (double x = minimizer_next_x(state); state.method != MinimizerMethod::kDone;
         x = minimizer_next_x(state))
        minimizer_add_point(state, try_anomaly(search, x).f);
}

/// Scans the outbound (`sign` = 1) or inbound (-1) half of the object's orbit.
void scan_half_orbit(MoidSearch& search, double sign) {
    const double reach = std::sqrt(search.best.f);
    const double inner_radius = search.reference.q - reach;
    const double outer_radius = 2 * search.reference.major_axis - search.reference.q + reach;
    const double lower = search.object.q < inner_radius ? anomaly_at_radius(search.object, inner_radius) : 0;
    const double upper = anomaly_at_radius(search.object, outer_radius);
    if (!(upper >= lower))
        return;

    const int intervals = saturating_int((upper - lower) / kMaxScanStep) + 1;
    const auto sample_at = [&](int i) {
        return try_anomaly(search, sign * (lower + i * (upper - lower) / intervals));
    };
    FunctionSample before = sample_at(-1);
    FunctionSample middle = sample_at(0);
    for (int i = 1; i <= intervals + 1; ++i) {
        const FunctionSample after = sample_at(i);
        if (before.f > middle.f && middle.f < after.f)
            refine_minimum(search, before, middle, after);
        before = middle;
        middle = after;
    }
}

double nearest_reference_anomaly(const MoidSearch& search) {
    const Vec3 point = object_point(search, search.best.x);
    const GeodeticPlace normal = normal_to_ellipse(search.reference, point);
    const Vec3 foot = point - normal.altitude * vec3_from_polar(normal.latitude, 0);
    return std::atan2(foot.y, foot.x);
}

double first_passage_jd(const ElementsRecord& ellipse, double true_anomaly) {
    const double anomaly =
        std::atan2(ellipse.minor_to_major * std::sin(true_anomaly), ellipse.ecc + std::cos(true_anomaly));
    return ellipse.perih_time +
           mean_from_eccentric_anomaly(ellipse.ecc, angle_0_to_2pi(anomaly)) * ellipse.t0;
}

}  // namespace

StateVector orbit_point_at_true_anomaly(const ElementsRecord& orbit, double true_anomaly) {
    const double cosine = std::cos(true_anomaly);
    const double sine = std::sin(true_anomaly);
    const Vec3 forward = forward_vector(orbit);
    const double speed_scale = kGaussK / std::sqrt((1 + orbit.ecc) * orbit.q);
    return {capped_radius(orbit, cosine) * (cosine * orbit.perih_vec + sine * forward),
            speed_scale * ((orbit.ecc + cosine) * forward - sine * orbit.perih_vec)};
}

MoidResult compute_moid(const ElementsRecord& reference, const ElementsRecord& object) {
    MoidSearch search = start_search(reference, object);
    try_likely_anomalies(search);
    scan_half_orbit(search, 1);
    scan_half_orbit(search, -1);

    const double anomaly = nearest_reference_anomaly(search);
    const StateVector relative =
        orbit_point_at_true_anomaly(object, search.best.x) - orbit_point_at_true_anomaly(reference, anomaly);
    return {std::sqrt(search.best.f), anomaly, first_passage_jd(reference, anomaly),
            vec3_length(relative.velocity)};
}

}  // namespace zelvanor
