/*
 * Solves for the velocity that carries the object from one observed point to another, by shooting:
 * propagate, measure the miss at the target, correct the velocity, repeat. The first guess is the
 * chord velocity, adjusted for curvature, or the velocity of a given orbit. A few cheap
 * straight-line corrections come first, and Newton's method takes over only if they do not
 * converge. All shots run between the times at which the light left the object; the solved state
 * is moved on to the observation time at the end.
 */
#include "engine/initial/transfer_orbit.h"

#include <cmath>
#include <optional>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/initial/line_of_sight.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"

namespace zelvanor {
namespace {

constexpr int kStraightPasses = 3;
constexpr int kNewtonIterations = 9;
constexpr double kVelocityStep = 1e-5;  // AU/day
/// The miss allowed is this fraction of the second distance plus a floor.
constexpr double kRelativeMiss = 1e-8;
// Keeps the tolerance from vanishing for an object close to the observer. At a second distance of
// 0.99 AU the allowed miss is 1.00 * 1e-8 = 1e-8 AU.
constexpr double kMissDistanceFloor = 0.01;

long double emission_time(const ObservationRecord& obs) {
    return static_cast<long double>(obs.jd) - obs.r / kSpeedOfLight;
}

/// The search for the velocity that leads from one point to another.
struct Shot {
    OrbitVector start;  ///< its velocity is the unknown
    Vec3 target;
    long double start_time, target_time;
    double tolerance;  ///< for the squared miss

    // Negative when the target time is the earlier one; the velocity corrections divide or
    // multiply by it with its sign, so they hold in both directions.
    double duration() const { return static_cast<double>(target_time - start_time); }
    void add_velocity(const Vec3& change) { set_state(start, state_of(start) + StateVector{{}, change}); }
};

std::optional<Vec3> miss_of(const Shot& shot) {
    // Propagates a copy, so the shot keeps its starting state for the next correction.
    ExtendedOrbit orbit = to_extended(shot.start);
    if (propagate_orbit(orbit, shot.start_time, shot.target_time) != kIntegrationDone)
        return std::nullopt;
    return to_double(orbit.state.position - to_extended(shot.target));
}

Vec3 acceleration_at(OrbitVector orbit, const Vec3& position, long double time) {
    // `set_perturber_flags` below chooses perturbers for this one position; the caller's mask
    // comes back on return.
    const ScopedValue restore_perturbers(perturber_mask);
    const double jd = static_cast<double>(time);
    set_state(orbit, {position, velocity_of(orbit)});
    set_perturber_flags(position, jd);
    // In the derivative of a state, the velocity part holds the acceleration.
    return velocity_of(force_model_derivatives_double(jd, orbit));
}

/// Turns the velocity along the chord into one that is exact for an acceleration linear in time.
void allow_for_curvature(Shot& shot) {
    const Vec3 at_start = acceleration_at(shot.start, position_of(shot.start), shot.start_time);
    const Vec3 at_target = acceleration_at(shot.start, shot.target, shot.target_time);
    // With acceleration running linearly from a0 to a1 over a time t, the displacement is v*t +
    // t*t*(a0/3 + a1/6). To still arrive at the target, v must drop by t*(a0/3 + a1/6), which is
    // the familiar a*t/2 when both are equal.
    shot.add_velocity(-shot.duration() * (at_start / 3 + at_target / 6));
}

/// Corrects as if the path were straight, which is enough for most short arcs.
int aim_straight(Shot& shot, bool is_fresh_estimate) {
    for (int pass = 0; pass < kStraightPasses; ++pass) {
        const std::optional<Vec3> miss = miss_of(shot);
        if (!miss)
            return kTransferIntegrationFailed;
        // A velocity change moves the end point by about that change times the duration, so a miss
        // of 0.002 AU after 10 days takes off 0.0002 AU/day.
        shot.add_velocity(-*miss / shot.duration());
        const double squared_miss = vec3_dot(*miss, *miss);
        if (debug_level > 3)
            debug_log("Initial pass %d: %.3g%s\n", pass, squared_miss,
                      pass == 0 && is_fresh_estimate ? " Using new method" : "");
        // The miss tested is the one from before this pass's correction, so the velocity handed
        // back is already one correction beyond the one that passed.
        if (squared_miss <= shot.tolerance)
            return 0;
    }
    return kTransferDiverged;
}

/// Row k is the change of the miss with component k of the velocity.
std::optional<Matrix3> miss_derivatives(const Shot& shot, const Vec3& miss) {
    Matrix3 derivatives;
    for (int axis = 0; axis < 3; ++axis) {
        Shot varied = shot;
        // A row of the identity is the unit vector along that axis, so one velocity component is
        // varied at a time.
        varied.add_velocity(kVelocityStep * matrix3_identity()[axis]);
        const std::optional<Vec3> varied_miss = miss_of(varied);
        if (!varied_miss)
            return std::nullopt;
        derivatives[axis] = (*varied_miss - miss) / kVelocityStep;
    }
    return derivatives;
}

int aim_by_newton(Shot& shot) {
    for (int remaining = kNewtonIterations; remaining > 0; --remaining) {
        const std::optional<Vec3> miss = miss_of(shot);
        // Each iteration costs four propagations: one for the miss and three for its derivatives.
        const std::optional<Matrix3> derivatives = miss ? miss_derivatives(shot, *miss) : std::nullopt;
        if (!derivatives)
            return kTransferIntegrationFailed;
        // Finds the mix of derivative rows that adds up to the miss; taking that mix off the
        // velocity cancels the miss to first order.
        if (const auto correction = solve_linear_combination(*derivatives, *miss))
            shot.add_velocity(-*correction);
        const double squared_miss = vec3_dot(*miss, *miss);
        if (debug_level > 3)
            debug_log("Transfer orbit: %d, %.3g; discr=%g\n", remaining, squared_miss,
                      matrix3_determinant(*derivatives));
        if (squared_miss <= shot.tolerance)
            return 0;
    }
    return kTransferDiverged;
}

/// From the emission of the light to its arrival; over so short a time only the Sun matters.
StateVector advance_by_light_time(const StateVector& state, const ObservationRecord& obs) {
    const double light_time = obs.r / kSpeedOfLight;
    // The Sun's acceleration is -GM/r^3 times the position. Multiplied by the light time, this
    // factor turns a position into a change of velocity, and half of it gives the mean change over
    // the interval.
    const double pull = -kSolarGm / cube(obs.solar_r) * light_time;
    const Vec3 position = state.position + (state.velocity + pull / 2 * state.position) * light_time;
    return {position, state.velocity + pull * position};
}

}  // namespace

int solve_transfer_orbit(OrbitVector& orbit, ObservationRecord& first, ObservationRecord& second,
                         bool start_from_orbit) {
    if (first.jd == second.jd)
        return kTransferNoTimeSpan;
    // The negated comparison also turns away distances that are not numbers.
    if (!(std::fabs(first.r) <= kMaxReasonableDistance && std::fabs(second.r) <= kMaxReasonableDistance)) {
        debug_log("Bad xfer: %f %f\n", first.r, second.r);
        return kTransferTooFar;
    }
    // The target, the chord and the light-time step all use `obj_posn` or `solar_r`, so both
    // observations are placed first.
    set_obs_distance(first, first.r);
    set_obs_distance(second, second.r);
    Shot shot{orbit, second.obj_posn, emission_time(first), emission_time(second),
              square((second.r + kMissDistanceFloor) * kRelativeMiss)};
    const Vec3 chord_velocity = (second.obj_posn - first.obj_posn) / shot.duration();
    // The position comes from the first observation even when the velocity is taken from `orbit`.
    set_state(shot.start, {first.obj_posn, start_from_orbit ? velocity_of(orbit) : chord_velocity});
    if (!start_from_orbit) {
        const double speed = vec3_length(chord_velocity);
        if (!(speed <= kMaxReasonableSpeed))
            return kTransferTooFast;
        if (debug_level > 3)
            debug_log("Speed = %f km/s; radii %f, %f\n", speed * kKmPerAu / kSecondsPerDay, first.r,
                      second.r);
        allow_for_curvature(shot);
    }
    int status = aim_straight(shot, !start_from_orbit);
    // Newton continues from the velocity that the straight passes reached. A failed integration is
    // returned at once.
    if (status == kTransferDiverged)
        status = aim_by_newton(shot);
    if (status == 0)
        set_state(orbit, advance_by_light_time(state_of(shot.start), first));
    return status;
}

int transfer_orbit_at_body_range(OrbitVector& orbit, ObservationRecord first, ObservationRecord second,
                                 double distance) {
    // The observations are copies, so the converted distances stay out of the caller's records.
    first.r = distance_at_body_range(first, distance, distance_center_body);
    second.r = distance_at_body_range(second, distance, distance_center_body);
    return solve_transfer_orbit(orbit, first, second);
}

double euler_equation_residual(const ObservationRecord& first, const ObservationRecord& second) {
    const double chord = vec3_length(second.obj_posn - first.obj_posn);
    const double radii = first.solar_r + second.solar_r;
    const double duration = static_cast<double>(emission_time(second) - emission_time(first));
    // Euler's equation makes the difference of the two powers equal 6*k*t on a parabola. The clamp
    // at 0 keeps rounding from giving a negative base, whose power of 1.5 is not a number.
    return std::pow(radii + chord, 1.5) - std::pow(std::fmax(radii - chord, 0), 1.5) - 6 * kGaussK * duration;
}

}  // namespace zelvanor
