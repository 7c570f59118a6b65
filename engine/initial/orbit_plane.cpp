#include "engine/initial/orbit_plane.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/fitting/computed_positions.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/gauss_report.h"
#include "engine/initial/line_of_sight.h"
#include "lib/frames/angles.h"
#include "lib/frames/matrix3.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kReportNotWritten = -1;
constexpr int kArcTooShort = -2;

/// A point of the plane. A conic about the Sun makes 1 / `radius` a linear function of `terms`.
struct PlanePoint {
    double radius;
    Vec3 terms;  ///< 1, and the sine and cosine of the angle from the node
};

Vec3 report_pole(const Vec3& first, const Vec3& last, std::string& report) {
    Vec3 pole = unit_vector(vec3_cross(first, last));
    if (pole.z < 0)
        pole = -pole;
    append_format(report, "%.10f %.10f %.10f\n", pole.x, pole.y, pole.z);
    append_format(report, "Omega = %.5f  incl = %.5f\n", 180 - std::atan2(pole.x, pole.y) * kDegreesPerRadian,
                  std::atan2(std::hypot(pole.x, pole.y), pole.z) * kDegreesPerRadian);
    return pole;
}

std::vector<PlanePoint> pierce_plane(std::span<const ObservationRecord> arc, const Vec3& pole,
                                     std::string& report) {
    const Vec3 node = unit_vector({-pole.y, pole.x, 0});
    const Vec3 second_axis = vec3_cross(node, pole);
    std::vector<PlanePoint> points;
    for (const ObservationRecord& obs : arc) {
        const double distance = -vec3_dot(obs.obs_posn, pole) / vec3_dot(obs.vect, pole);
        append_format(report, "Dist to target: %f (%f)\n", distance, obs.r);
        const Vec3 point = obs.obs_posn + distance * obs.vect;
        const double angle = std::atan2(vec3_dot(point, second_axis), vec3_dot(point, node));
        points.push_back({vec3_length(point), {1, std::sin(angle), std::cos(angle)}});
    }
    return points;
}

Vec3 fit_conic(std::span<const PlanePoint> points) {
    Matrix3 normal{};
    Vec3 right_side;
    for (const PlanePoint& point : points) {
        for (int row = 0; row < 3; ++row)
            normal[row] += point.terms[row] * point.terms;
        right_side += point.terms / point.radius;
    }
    return solve_linear_combination(normal, right_side).value_or(Vec3{});
}

void report_conic(std::span<const PlanePoint> points, std::string& report) {
    const Vec3 conic = fit_conic(points);
    const double ecc = std::hypot(conic[1], conic[2]) / conic[0];
    const double arg_per = angle_0_to_2pi(std::atan2(conic[2], conic[1]) + 3 * kHalfPi);
    const double q = 1 / ((1 + ecc) * conic[0]);
    append_format(report, "ecc = %f  omega = %f   q = %f   a = %f\n", ecc, arg_per * kDegreesPerRadian, q,
                  q / (1 - ecc));
    double sum_of_squares = 0;
    for (const PlanePoint& point : points)
        sum_of_squares += square(point.radius - 1 / vec3_dot(conic, point.terms));
    append_format(report, "Error %f\n", std::sqrt(sum_of_squares / static_cast<double>(points.size())));
}

}  // namespace

int fit_orbit_plane_debug(std::span<ObservationRecord> observations, double r1, double r2) {
    const auto arc = trim_excluded_obs(observations);
    if (arc.size() < 3)
        return kArcTooShort;
    set_obs_distance(arc.front(), r1);
    set_obs_distance(arc.back(), r2);
    std::string report;
    const Vec3 pole = report_pole(arc.front().obj_posn, arc.back().obj_posn, report);
    report_conic(pierce_plane(arc, pole, report), report);
    sigma_availability = kNoSigmas;
    return write_gauss_report(report) ? 0 : kReportNotWritten;
}

}  // namespace zelvanor
