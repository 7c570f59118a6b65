/*
 * Builds rough starting orbits from very little data: a circular orbit from one observation, a
 * transfer orbit between the first and last, and a sungrazing parabola of known orientation. Each
 * guess fixes the unknown distance along a line of sight by an assumption about the orbit, and
 * then derives a velocity from the same assumption. Failure is told by the return value, which is
 * 0 for the circular and Kreutz guesses but an error code for the parabolic search, where 0 means
 * success.
 */
#include "engine/initial/orbit_guesses.h"

#include <algorithm>
#include <cmath>

#include "engine/fitting/computed_positions.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/polynomial_roots.h"
#include "engine/initial/transfer_orbit.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// AU; the inner main belt, where most faint unknown objects are.
constexpr double kGuessedRadius = 2.2;

constexpr int kMaxMullerSteps = 20;
constexpr double kMullerTolerance = 1e-10;  // AU

// A trial distance of the last observation, in AU, and how far Euler's equation is from holding
// there.
struct EulerSample {
    double distance;
    double residual;
};

/// Muller's step from `a`: to a root of the parabola through three samples, or else to its vertex.
double muller_step(const EulerSample& a, const EulerSample& b, const EulerSample& c, int solution) {
    // Divided differences give the parabola relative to `a`. For samples of d^2 - 4 at 3, 4 and 5,
    // the slopes are 7 and 8, the curvature is 1 and the slope at `a` is 6, so the steps are -1
    // and -5, to the roots 2 and -2.
    const double slope_ab = (b.residual - a.residual) / (b.distance - a.distance);
    const double slope_ac = (c.residual - a.residual) / (c.distance - a.distance);
    const double curvature = (slope_ab - slope_ac) / (b.distance - c.distance);
    const double slope = slope_ab - (b.distance - a.distance) * curvature;
    // Three samples in a line leave no quadratic to solve, so this is a secant step. If the line
    // is also flat, the result is not finite, and the caller stops.
    if (curvature == 0)
        return -a.residual / slope;
    if (const auto roots = solve_quadratic(curvature, slope, a.residual))
        return solution == 0 ? roots->minus : roots->plus;
    return -slope / (2 * curvature);
}

/// Places `last` where Euler's equation holds, or comes closest to holding.
void place_on_parabola(const ObservationRecord& first, ObservationRecord& last, int solution) {
    const auto sample_at = [&](double distance) {
        set_obs_distance(last, distance);
        return EulerSample{distance, euler_equation_residual(first, last)};
    };
    // The starting distances are spread around that of the first observation, so `first.r` must be
    // set and not zero; otherwise the three samples coincide.
    EulerSample newest = sample_at(0.9 * first.r);
    EulerSample older = sample_at(first.r);
    EulerSample oldest = sample_at(1.1 * first.r);
    for (int i = 0; i < kMaxMullerSteps && std::fabs(newest.distance - older.distance) > kMullerTolerance;
         ++i) {
        const double step = muller_step(newest, older, oldest, solution);
        if (!std::isfinite(step))
            break;
        oldest = older;
        older = newest;
        // Sampling also moves `last`, so once a step has been taken the record already stands at
        // the newest distance when the loop ends.
        newest = sample_at(newest.distance + step);
    }
}

}  // namespace

double circular_guess_through(const ObservationRecord& obs, OrbitVector& orbit) {
    const double distance = distance_at_solar_range(obs, kGuessedRadius);
    const Vec3 position = obs.obs_posn + distance * obs.vect;
    // At right angles to the position, as a circular orbit requires, and counterclockwise seen
    // from the north: (2.2, 0, 0) gives (0, 1, 0).
    const Vec3 forward = unit_vector({-position.y, position.x, 0});
    set_state(orbit, {position, std::sqrt(kSolarGm / kGuessedRadius) * forward});
    // The orbit's epoch is when the light left the object: at 1.73 AU, about 0.01 day before the
    // observation.
    return obs.jd - distance / kSpeedOfLight;
}

double single_obs_circular_guess(std::span<ObservationRecord> observations, OrbitVector& orbit) {
    const auto is_usable = [](const ObservationRecord& obs) { return !is_never_included(obs); };
    const auto n_usable = std::count_if(observations.begin(), observations.end(), is_usable);
    // With several usable observations there are better methods than this guess, so it is made
    // only if the mode asks for it.
    if (observations.empty() || (n_usable > 1 && !single_obs_guess_mode))
        return 0;
    ObservationRecord& obs = n_usable == 0
                                 ? observations.front()
                                 : *std::find_if(observations.begin(), observations.end(), is_usable);
    obs.r = distance_at_solar_range(obs, kGuessedRadius);
    const double epoch = circular_guess_through(obs, orbit);
    set_locs(orbit, epoch, observations);
    return epoch;
}

int parabolic_orbit_search(std::span<ObservationRecord> observations, OrbitVector& orbit, int solution) {
    if (observations.size() < 2)
        return kParabolaTransferFailed;
    // Copies, because the trial distances must not disturb the caller's records. The first one
    // must already have its distance.
    ObservationRecord first = observations.front();
    ObservationRecord last = observations.back();
    place_on_parabola(first, last, solution);
    if (solve_transfer_orbit(orbit, first, last) != 0)
        return kParabolaTransferFailed;
    return set_locs(orbit, first.jd, observations) == 0 ? 0 : kParabolaResidualsFailed;
}

double kreutz_orbit_guess(const ObservationRecord& obs, OrbitVector& orbit, double q, bool far_crossing) {
    const Vec3 perihelion = vec3_from_polar(kKreutzLongitude, kKreutzLatitude);
    const Matrix3 frame = *unit_vector_and_frame(perihelion);

    // All such parabolas together form the paraboloid y^2 + z^2 = 4 q (q - x).
    const Vec3 origin = matrix3_apply(frame, obs.obs_posn);
    // The rotation preserves length, so a root of the quadratic is directly a distance along the
    // original line of sight. It can be negative, which is behind the observer.
    const Vec3 direction = matrix3_apply(frame, obs.vect);
    const auto crossings =
        solve_quadratic(square(direction.y) + square(direction.z),
                        2 * (origin.y * direction.y + origin.z * direction.z) + 4 * q * direction.x,
                        square(origin.y) + square(origin.z) + 4 * q * (origin.x - q));
    if (!crossings)
        return 0;
    debug_log("distances %f %f\n", crossings->minus, crossings->plus);
    const double distance = far_crossing ? crossings->plus : crossings->minus;
    const Vec3 position = obs.obs_posn + distance * obs.vect;
    // Escape speed at this distance from the Sun, which makes the orbit a parabola.
    const double speed = std::sqrt(2 * kSolarGm / vec3_length(position));
    // The difference of the two unit vectors is tangent to the parabola and has an inward
    // component, so the object is placed on its way to perihelion. At perihelion itself the
    // difference vanishes and gives no direction.
    set_state(orbit, {position, speed * unit_vector(perihelion - unit_vector(position))});
    return distance;
}

}  // namespace zelvanor
