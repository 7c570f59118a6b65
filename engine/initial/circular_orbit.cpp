/*
 * Finds circular orbits around the Sun whose flight time between two observations equals the time
 * between them. The search steps outward in radius, brackets a solution where the time error
 * changes sign, and narrows it with a secant. Timing a radius also moves the two records to it, so
 * the scan works on copies and the caller's records are placed once, at the chosen root.
 */
#include "engine/initial/circular_orbit.h"

#include <cmath>
#include <vector>

#include "engine/fitting/uncertainty.h"
#include "engine/initial/line_of_sight.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

// The radii scanned, in AU: in equal steps through the main belt, then in equal ratios.
constexpr double kFirstRadius = 1.02;
constexpr double kLastRadius = 100;
constexpr double kRadiusStep = 0.05;
constexpr double kEndOfEqualSteps = 3.5;

// The same 0.05 serves as a length in AU and as a ratio: 2 AU is followed by 2.05, and 10 AU by
// 10.5.
double next_radius(double radius) {
    return radius < kEndOfEqualSteps ? radius + kRadiusStep : radius * (1 + kRadiusStep);
}

/// A branch counts half revolutions: even ones go the short way round, odd ones the long way.
struct CircularRoot {
    double radius;
    int branch;
};

struct RadiusScan {
    ObservationRecord first, second;

    double span() const { return second.jd - first.jd; }
    CircularArc arc_at(double radius) { return circular_arc_time(first, second, radius); }

    // Zero where the orbit fits. Branch 3 is one whole period plus the long way round, so its
    // flight time is two periods less `arc.time`.
    double excess_time(const CircularArc& arc, int branch) const {
        const int revolutions = branch / 2;
        return revolutions * arc.period + (branch % 2 == 0 ? arc.time : arc.period - arc.time) - span();
    }

    /// Two steps of the secant method.
    double refine(double inner, double outer, int branch) {
        const double at_outer = excess_time(arc_at(outer), branch);
        // `outer` stays fixed while `inner` moves. When both errors are equal the secant would
        // divide by zero, so `inner` is left where it is.
        for (int step = 0; step < 2; ++step) {
            const double at_inner = excess_time(arc_at(inner), branch);
            if (at_inner != at_outer)
                inner = (at_inner * outer - at_outer * inner) / (at_inner - at_outer);
        }
        return inner;
    }

    void add_roots_between(double inner, double outer, std::vector<CircularRoot>& roots) {
        const CircularArc inner_arc = arc_at(inner);
        const CircularArc outer_arc = arc_at(outer);
        if (!inner_arc.in_front || !outer_arc.in_front)
            return;
        // The shorter arc takes at most half a period, so the flight time does not fall as the
        // branch rises, and the loop ends.
        for (int branch = 0; excess_time(outer_arc, branch) <= span() + outer_arc.period; ++branch)
            if (excess_time(inner_arc, branch) * excess_time(outer_arc, branch) < 0)
                roots.push_back({refine(inner, outer, branch), branch});
    }
};

}  // namespace

CircularArc circular_arc_time(ObservationRecord& first, ObservationRecord& second, double radius) {
    set_obs_distance(first, distance_at_solar_range(first, radius));
    set_obs_distance(second, distance_at_solar_range(second, radius));
    const double chord = vec3_length(second.obj_posn - first.obj_posn);
    // Kepler's third law: about 58.13 days per radian at 1 AU, hence a period of about 365.26
    // days.
    const double days_per_radian = radius * std::sqrt(radius) / kGaussK;
    return {2 * asin_clamped(chord / (2 * radius)) * days_per_radian, kTwoPi * days_per_radian,
            first.r > 0 && second.r > 0};
}

int circular_orbit_search(ObservationRecord& first, ObservationRecord& second, OrbitVector& orbit,
                          int root_number) {
    RadiusScan scan{first, second};
    std::vector<CircularRoot> roots;
    for (double radius = next_radius(kFirstRadius); radius < kLastRadius && std::ssize(roots) <= root_number;
         radius = next_radius(radius))
        scan.add_roots_between(radius, next_radius(radius), roots);
    if (roots.empty())
        return -1;

    const CircularRoot root = roots[static_cast<size_t>(root_number) % roots.size()];
    circular_arc_time(first, second, root.radius);
    // The double product lies in the plane of the orbit, at right angles to the first position and
    // towards the second; a long-way branch runs against it.
    const Vec3 forward = unit_vector(vec3_cross(vec3_cross(first.obj_posn, second.obj_posn), first.obj_posn));
    const double speed = kGaussK / std::sqrt(root.radius);
    set_state(orbit, {first.obj_posn, forward * (root.branch % 2 == 0 ? speed : -speed)});
    sigma_availability = kNoSigmas;
    return 0;
}

}  // namespace zelvanor
