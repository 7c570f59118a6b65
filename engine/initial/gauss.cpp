/*
 * Determines an orbit from three observations by Gauss's method. The sight lines give a polynomial
 * whose roots are possible distances from the central body at the middle observation; a chosen
 * root, or a distance supplied by the caller, starts an iteration. Each round derives the f and g
 * series from the present estimate, then new distances and a new state from the series, so the two
 * updates must alternate in that order. The stages append to one text report, and a result of 0
 * stands for failure.
 */
#include "engine/initial/gauss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/fitting/uncertainty.h"
#include "engine/initial/gauss_report.h"
#include "engine/initial/polynomial_roots.h"
#include "lib/frames/matrix3.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "obs/observation_range.h"

// The notation is that of Curtis, "Orbital Mechanics for Engineering Students", section 5.10. Times (tau)
// are in units of 1/k days.

namespace zelvanor {
namespace {

constexpr double kCoplanarVolume = 1e-10;
constexpr int kMaxIterations = 96;
/// In these the new f and g are averaged with the old, which damps an oscillation.
constexpr int kDampedIterations = 3;
constexpr double kLargestDistance = 10000;  // AU
// In AU for the Sun; they shrink with the root of the central mass.
constexpr double kConvergedChange = 1e-5;
constexpr double kSmallestDistance = 0.001;

struct SightLines {
    const ObservationRecord &first, &middle, &last;
    double volume;  ///< D0, spanned by the three directions
    Matrix3 d;      ///< d[i][j] is observer i projected on the cross product of the directions other than j
};

SightLines make_sight_lines(const ObservationRecord& first, const ObservationRecord& middle,
                            const ObservationRecord& last) {
    // Row j is normal to both directions other than j, so a product with it removes two of the
    // three unknown distances. Applying the matrix to an observer's position fills one row of `d`.
    const Matrix3 normals{vec3_cross(middle.vect, last.vect), vec3_cross(first.vect, last.vect),
                          vec3_cross(first.vect, middle.vect)};
    return {first, middle, last, vec3_dot(first.vect, normals[0]),
            Matrix3{matrix3_apply(normals, first.obs_posn), matrix3_apply(normals, middle.obs_posn),
                    matrix3_apply(normals, last.obs_posn)}};
}

/// From the middle observation to the other two, given the three distances for the light time.
std::array<double, 2> scaled_intervals(const SightLines& lines, const Vec3& rho) {
    // Measured between the times at which the light left. With observations in order the first
    // interval is negative: 10 days earlier at equal distances gives about -0.172.
    return {kGaussK * (lines.first.jd - lines.middle.jd - (rho[0] - rho[1]) / kSpeedOfLight),
            kGaussK * (lines.last.jd - lines.middle.jd - (rho[2] - rho[1]) / kSpeedOfLight)};
}

/// The roots of the eighth-degree polynomial that put the object in front of the observer.
std::vector<double> heliocentric_distances(const SightLines& lines, double mu, std::string& report) {
    const auto [tau1, tau3] = scaled_intervals(lines, {});
    const double tau = tau3 - tau1;
    const Matrix3& d = lines.d;
    // The middle distance is modelled as a + b / r^3, with r the distance from the central body.
    const double a = (-d[0][1] * tau3 / tau + d[1][1] + d[2][1] * tau1 / tau) / lines.volume;
    const double b =
        mu * (d[0][1] * (square(tau3) - square(tau)) * tau3 + d[2][1] * (square(tau) - square(tau1)) * tau1) /
        (6 * tau * lines.volume);
    const Vec3& observer = lines.middle.obs_posn;
    const double e = vec3_dot(observer, lines.middle.vect);
    // The index is the power. Putting that distance into r^2 = rho^2 + 2 rho e + R^2, with R the
    // observer's distance from the central body, and multiplying by r^6 gives these coefficients.
    const std::array<double, 9> polynomial{
        -square(b), 0, 0, -2 * b * (a + e), 0, 0, -(square(a) + 2 * a * e + vec3_dot(observer, observer)),
        0,          1};
    append_format(report, "poly: x^8 + %f x^6 + %f x^3 + %f\n", polynomial[6], polynomial[3], polynomial[0]);

    std::vector<double> roots = polynomial_real_roots(polynomial);
    append_format(report, "\n%d roots found:\n", static_cast<int>(roots.size()));
    for (size_t i = 0; i < roots.size(); ++i)
        append_format(report, "Root %d: %f\n", static_cast<int>(i), roots[i]);
    for (size_t i = 0; i < roots.size();) {
        if (roots[i] > 0 && a + b / cube(roots[i]) >= 0) {
            ++i;
        } else {
            // The last root fills the gap and is tested next, as `i` stays. If -1.2, 1.5 and 2.5
            // lose the first, they become 2.5 and 1.5, so root numbers need not run by size.
            roots[i] = roots.back();
            roots.pop_back();
        }
    }
    append_format(report, "%d roots survive\n", static_cast<int>(roots.size()));
    for (size_t i = 0; i < roots.size(); ++i)
        append_format(report, "'surviving' root %d: %f\n", static_cast<int>(i), roots[i]);
    return roots;
}

/// The position after a time is f times the position plus g times the velocity.
struct Lagrange {
    double f = 1;
    double g = 0;
};

// With u = 0.125 and tau = 0.2, f is 0.9975 and g about 0.19983. It needs no velocity, so it can
// serve the first round.
Lagrange short_series(double tau, double u) {
    return {1 - u * square(tau) / 2, tau * (1 - u * square(tau) / 6)};
}

/// To the sixth power of the time.
Lagrange long_series(double tau, double u, const StateVector& state) {
    const double r_squared = vec3_dot(state.position, state.position);
    // Zero where the motion is square to the radius; the odd powers of the time in f and the even
    // ones in g then vanish.
    const double p = vec3_dot(state.position, state.velocity) / r_squared;
    const double q = vec3_dot(state.velocity, state.velocity) / r_squared - u;
    const double p2 = square(p);
    const double f4 = (u + 3 * q - 15 * p2) / 24;
    const double f5 = p * (7 * p2 - 3 * q - u) / 8;
    const double f6 = (p2 * (630 * q + 210 * u - 945 * p2) - u * (u + 24 * q) - 45 * square(q)) / 720;
    const double g5 = (u + 9 * q - 45 * p2) / 120;
    const double g6 = p * (210 * p2 - 90 * q - 15 * u) / 360;
    return {1 + u * square(tau) * (-0.5 + tau * (p / 2 + tau * (f4 + tau * (f5 + tau * f6)))),
            tau + u * cube(tau) * (-1. / 6 + tau * (p / 4 + tau * (g5 + tau * g6)))};
}

struct GaussEstimate {
    double r2 = 0;  ///< from the Sun, at the middle observation
    Vec3 rho;       ///< from the three observers
    StateVector state;
    std::array<Lagrange, 2> series;  ///< to the first and to the last observation
};

void update_series(GaussEstimate& estimate, const SightLines& lines, double mu, int iteration) {
    const double u = mu / cube(estimate.r2);
    const std::array<double, 2> taus = scaled_intervals(lines, estimate.rho);
    for (size_t end = 0; end < taus.size(); ++end) {
        Lagrange& series = estimate.series[end];
        const Lagrange fresh =
            iteration == 0 ? short_series(taus[end], u) : long_series(taus[end], u, estimate.state);
        // Round 0 has no older series to average with. In round 1 an old f of 0.98 and a fresh
        // 0.96 give 0.97.
        const bool is_damped = iteration > 0 && iteration <= kDampedIterations;
        series = is_damped ? Lagrange{(series.f + fresh.f) / 2, (series.g + fresh.g) / 2} : fresh;
    }
}

/// Solves for the distances and the state that go with the present series; false when they run away.
bool update_state(GaussEstimate& estimate, const SightLines& lines, int iteration, std::string& report) {
    const auto [to_first, to_last] = estimate.series;
    // The middle position is c1 times the first plus c3 times the last. Over short times f is near
    // 1 and g near tau, so intervals of -0.1 and 0.3 give about c1 = 0.75 and c3 = 0.25.
    const double determinant = to_first.f * to_last.g - to_last.f * to_first.g;
    const double c1 = to_last.g / determinant;
    const double c3 = -to_first.g / determinant;
    const Vec3 sums = (lines.d[1] - c1 * lines.d[0] - c3 * lines.d[2]) / lines.volume;
    append_format(report, "%d: r2 = %f\np1 = %f   p2 = %f    p3 = %f\n", iteration, estimate.r2, sums[0] / c1,
                  sums[1], sums[2] / c3);
    const Vec3 rho{std::fabs(sums[0] / c1), std::fabs(sums[1]), std::fabs(sums[2] / c3)};
    // Also catches a zero determinant, c1 or c3, which shows up as a value that is not finite.
    // `estimate` is still the old one here.
    if (!is_finite(rho) || std::max({rho[0], rho[1], rho[2]}) > kLargestDistance)
        return false;

    const Vec3 at_first = lines.first.obs_posn + rho[0] * lines.first.vect;
    const Vec3 position = lines.middle.obs_posn + rho[1] * lines.middle.vect;
    const Vec3 at_last = lines.last.obs_posn + rho[2] * lines.last.vect;
    // From the same two equations as the position: eliminating the position leaves the determinant
    // times the velocity.
    const Vec3 velocity = (to_first.f * at_last - to_last.f * at_first) / determinant;
    append_format(report, "state vect: %f %f %f %f %f %f\n", position.x, position.y, position.z, velocity.x,
                  velocity.y, velocity.z);
    estimate = {vec3_length(position), rho, {position, velocity}, estimate.series};
    return true;
}

double refine_solution(const SightLines& lines, double r2, double mu, OrbitVector& orbit,
                       std::string& report) {
    append_format(report, "Initial rho %f\n", r2);
    GaussEstimate estimate;
    estimate.r2 = r2;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const double previous_r2 = estimate.r2;
        update_series(estimate, lines, mu, iteration);
        if (!update_state(estimate, lines, iteration, report))
            return 0;
        // For the Sun the limit is 1e-5 AU, for a millionth of its mass 1e-8 AU. Running out of
        // rounds is not a failure: the last estimate is used.
        if (std::fabs(estimate.r2 - previous_r2) < kConvergedChange * std::sqrt(mu))
            break;
    }
    // The velocity turns from AU per 1/k days into AU per day. Until here `orbit` is untouched, so
    // a failed run leaves it alone.
    set_state(orbit, {estimate.state.position, estimate.state.velocity * kGaussK});
    return estimate.rho[1];
}

double solve_with_report(const SightLines& lines, OrbitVector& orbit, double mu, int root,
                         std::string& report) {
    append_format(report, "jds: %f %f %f; d0 = %g\n", lines.first.jd, lines.middle.jd, lines.last.jd,
                  lines.volume);
    int number = 0;
    for (const ObservationRecord* obs : {&lines.first, &lines.middle, &lines.last})
        append_format(report, "Loc%d: %f %f\n", ++number, obs->ra * kDegreesPerRadian,
                      obs->dec * kDegreesPerRadian);
    // The volume is a divisor below, and an interval of zero can make c1 or c3 zero, which are
    // divisors too.
    if (std::fabs(lines.volume) < kCoplanarVolume || lines.first.jd == lines.middle.jd ||
        lines.last.jd == lines.middle.jd)
        return 0;
    const std::vector<double> roots = heliocentric_distances(lines, mu, report);
    // The caller passes the starting distance in `orbit[0]`, which is read before the solution
    // overwrites it. The roots are still worked out for the report.
    if (root == kGaussGivenDistance)
        return refine_solution(lines, orbit[0], mu, orbit, report);
    if (root < 0 || root >= std::ssize(roots))
        return 0;
    return refine_solution(lines, roots[root], mu, orbit, report);
}

/// The included observation farthest from the great circle through the two ends; null when all are on it.
const ObservationRecord* most_curved(std::span<const ObservationRecord> arc) {
    const Vec3 pole = vec3_cross(arc.front().vect, arc.back().vect);
    const ObservationRecord* middle = nullptr;
    double largest = 0;
    // The ends are left out, so `arc` needs at least two records. `pole` need not have unit
    // length, as that scales each distance alike. A tie keeps the earlier observation.
    for (const ObservationRecord& obs : arc.subspan(1, arc.size() - 2)) {
        const double distance = std::fabs(vec3_dot(pole, obs.vect));
        if (obs.is_included && !is_radar(obs) && distance > largest) {
            largest = distance;
            middle = &obs;
        }
    }
    return middle;
}

}  // namespace

double gauss_solve(const ObservationRecord& first, const ObservationRecord& middle,
                   const ObservationRecord& last, OrbitVector& orbit, double mu, int root) {
    std::string report;
    const double distance = solve_with_report(make_sight_lines(first, middle, last), orbit, mu, root, report);
    append_format(report, "rval = %f\n", distance);
    if (process_count == 0)
        write_gauss_report(report);
    return distance;
}

double gauss_initial_orbit(std::span<const ObservationRecord> observations, OrbitVector& orbit, double mu,
                           int root) {
    uncertainty_parameter = kUncertaintyNotDetermined;
    const ObservationRange included = get_included_range(observations);
    if (included.last - included.first < 2)
        return 0;
    const auto arc = observations.subspan(included.first, included.last - included.first + 1);
    const ObservationRecord* middle = most_curved(arc);
    if (!middle)
        return 0;
    // Starts as a copy because `orbit[0]` may hold the given distance; the caller's orbit changes
    // only once the result passes.
    OrbitVector solution = orbit;
    const double distance = gauss_solve(arc.front(), *middle, arc.back(), solution, mu, root);
    // A result of 0, the sign of failure, falls under this limit too.
    if (distance < kSmallestDistance * std::sqrt(mu))
        return 0;
    orbit = solution;
    // The time at which the light left the object, about 0.0058 days earlier for each AU, is the
    // epoch of `orbit`.
    return middle->jd - distance / kSpeedOfLight;
}

}  // namespace zelvanor
