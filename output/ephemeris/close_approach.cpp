#include "output/ephemeris/close_approach.h"

#include <cmath>
#include <utility>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "lib/bodies/body_masses.h"
#include "lib/orbits/elements.h"
#include "lib/support/log.h"
#include "lib/support/quantity_text.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {
namespace {

constexpr double kGreatestReportedDistance = 0.5;  // AU

/// Listed times may be in any order, and then the middle step need not lie between the others.
bool brackets_minimum(const RecentDistances& recent) {
    const auto& [first, middle, last] = recent;
    return middle.f < first.f && middle.f < last.f && (middle.x - first.x) * (last.x - middle.x) > 0;
}

/// The best point found, even if the search has not settled.
std::optional<CloseApproach> refine_minimum(const RecentDistances& recent, const EphemerisStep& step) {
    constexpr int kMaxEvaluations = 50;
    MinimizerState search = minimizer_init(recent[0], recent[1], recent[2]);
    search.xtol = 1e-6;   // days
    search.ftol = 6e-12;  // square AU
    OrbitVector orbit = step.orbits.front();
    double jd = step.time.tt;
    for (bool converged = false; !converged && search.count < kMaxEvaluations;) {
        const double previous_jd = std::exchange(jd, minimizer_next_x(search));
        if (propagate_orbit_double(orbit, previous_jd, jd) != kIntegrationDone)
            return std::nullopt;
        const Vec3 center = observer_position_at_jd(jd, step.station.planet_no, 0, 0, 0);
        converged = minimizer_add_point(search, vec3_distance_squared(position_of(orbit), center));
    }
    return CloseApproach{search.x[0], std::sqrt(search.f[0])};
}

/// Along a straight line; but along a conic when the object is near enough for its path to bend.
double days_to_approach(const StateVector& relative, double jd, int planet) {
    constexpr double kConicWithin = 0.005;  // AU
    if (vec3_length(relative.position) > kConicWithin)
        return -vec3_dot(relative.position, relative.velocity) /
               vec3_dot(relative.velocity, relative.velocity);
    return osculating_elements(relative, jd, body_gm(planet)).perih_time - jd;
}

/// The latest times at which the object was found approaching and receding; 0 while there is none.
struct ApproachBracket {
    double approaching = 0;
    double receding = 0;
};

/// Bisects when `jd` lies outside the bracket, and now and then in any case, so that the bracket shrinks.
double keep_in_bracket(double jd, const ApproachBracket& bracket, int iteration) {
    constexpr int kBisectionInterval = 7;
    if (bracket.approaching == 0 || bracket.receding == 0)
        return jd;
    if ((jd - bracket.approaching) * (jd - bracket.receding) <= 0 && iteration % kBisectionInterval != 0)
        return jd;
    debug_log("Outside brackets\n");
    return (bracket.approaching + bracket.receding) / 2;
}

}  // namespace

std::optional<std::string> search_close_approach(RecentDistances& recent, const EphemerisStep& step) {
    const double distance_squared = vec3_distance_squared(position_of(step.orbits.front()), step.body_center);
    recent = {recent[1], recent[2], {step.time.tt, distance_squared}};
    if (step.index < 2 || !brackets_minimum(recent))
        return "";
    const std::optional<CloseApproach> approach = refine_minimum(recent, step);
    if (!approach)
        return std::nullopt;
    if (approach->distance >= kGreatestReportedDistance)
        return "";
    return format_text("Close approach at %s: ",
                       format_time_text(approach->jd, kDateNumericYearMonthDay).c_str()) +
           distance_to_text(approach->distance) + '\n';
}

std::optional<CloseApproach> close_approach_time(const OrbitVector& orbit, double epoch, int planet) {
    constexpr int kMaxIterations = 30;
    constexpr double kToleranceDays = 1e-5;
    OrbitVector moved = orbit;
    ApproachBracket bracket;
    double jd = epoch;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const StateVector relative = state_relative_to_body(jd, state_of(moved), planet);
        (vec3_dot(relative.position, relative.velocity) < 0 ? bracket.approaching : bracket.receding) = jd;
        const double days = days_to_approach(relative, jd, planet);
        if (std::fabs(days) <= kToleranceDays)
            return CloseApproach{jd + days, vec3_length(relative.position)};
        const double next_jd = keep_in_bracket(jd + days, bracket, iteration);
        if (propagate_orbit_double(moved, jd, next_jd) != kIntegrationDone)
            break;
        debug_log(" %d : Integrated %f to %f -> step %f\n", iteration, jd, next_jd, days);
        jd = next_jd;
    }
    return std::nullopt;
}

}  // namespace zelvanor
