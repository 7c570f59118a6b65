/*
 * Finds the distances along a line of sight that a bound body could have, and maps fractions onto
 * them. The speed limit becomes a polynomial in the distance, whose real roots are taken in pairs
 * as the ends of intervals. The result is kept in the shared `allowed_ranges`, so
 * `set_allowed_ranges` must run for an arc before `sr_fraction_to_range` is used for it.
 */
#include "engine/variants/range_intervals.h"

#include <algorithm>
#include <cmath>

#include "engine/initial/polynomial_roots.h"
#include "lib/support/constants.h"
#include "lib/support/fatal.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

using Polynomial = std::vector<double>;

// Coefficients stand in ascending order of power, so those at i and k add to place i + k: {1, 2}
// times {3, 1} gives {3, 7, 2}.
Polynomial multiply(const Polynomial& a, const Polynomial& b) {
    Polynomial product(a.size() + b.size() - 1);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < b.size(); ++k)
            product[i + k] += a[i] * b[k];
    return product;
}

/// |origin + x direction|^2.
Polynomial squared_length_along(const Vec3& origin, const Vec3& direction) {
    return {vec3_dot(origin, origin), 2 * vec3_dot(origin, direction), vec3_dot(direction, direction)};
}

/// Nearer than this, an object would have fallen onto the Earth during the arc, or would be keeping it
/// company at less than 1 km/s.
double nearest_plausible_range(double dt) {
    constexpr double kFreeFallFactor = 0.0002818489314233268;  // AU / day^(2/3)
    // For dt = 1 day the terms are about 0.000586 and 0.000578 AU. The first grows only as
    // dt^(2/3), so the second takes over just beyond one day.
    return std::max(kFreeFallFactor * std::cbrt(square(3 * dt)), dt * kSecondsPerDay / kKmPerAu);
}

void log_allowed_ranges() {
    debug_log("%d ranges\n", static_cast<int>(allowed_ranges.size()));
    int number = 0;
    for (const RangeInterval& interval : allowed_ranges)
        for (const double bound : {interval.low, interval.high})
            debug_log("Root %d: %f\n", number++, bound);
}

}  // namespace

std::vector<RangeInterval> line_of_sight_range_roots(const Vec3& origin_a, const Vec3& direction_a,
                                                     const Vec3& origin_b, const Vec3& direction_b, double gm,
                                                     double dt) {
    // Dropping the component along b, which must be a unit vector, leaves the shortest way to line
    // b. The squared gap is therefore a quadratic in the distance along line a.
    const auto across_b = [&](const Vec3& v) { return v - vec3_dot(v, direction_b) * direction_b; };
    const Polynomial gap_squared = squared_length_along(across_b(origin_a - origin_b), across_b(direction_a));

    // gap^2 <= 2 GM dt^2 / r, squared to be rid of the root in r.
    Polynomial excess =
        multiply(squared_length_along(origin_a, direction_a), multiply(gap_squared, gap_squared));
    excess[0] -= square(2 * gm * square(dt));
    const std::vector<double> roots = polynomial_real_roots(excess);
    std::vector<RangeInterval> intervals;
    // The excess is positive far out on both sides, so the limit is met between roots 0 and 1, 2
    // and 3, and so on. The pairing relies on ascending roots. A pair that straddles zero is cut
    // there: {-0.5, 1.2} gives {0, 1.2}.
    for (size_t i = 0; i + 1 < roots.size(); i += 2)
        if (roots[i + 1] >= 0)
            intervals.push_back({std::max(roots[i], 0.), roots[i + 1]});
    return intervals;
}

void set_allowed_ranges(const ObservationRecord& first, const ObservationRecord& last) {
    if (ranging_options.fixed_range.high != 0) {
        allowed_ranges = {ranging_options.fixed_range};
    } else {
        const double dt = last.jd - first.jd;
        allowed_ranges =
            line_of_sight_range_roots(last.obs_posn, last.vect, first.obs_posn, first.vect, kSolarGm, dt);
        const double nearest = nearest_plausible_range(dt);
        // An interval wholly below the limit shrinks to zero length rather than being removed:
        // with a limit of 0.01, {0, 0.004} becomes {0.01, 0.01} and adds nothing to the joint
        // length.
        for (RangeInterval& interval : allowed_ranges)
            interval = {std::max(interval.low, nearest), std::max(interval.high, nearest)};
    }
    if (debug_level > 1)
        log_allowed_ranges();
}

double sr_fraction_to_range(double fraction) {
    ZELVANOR_ASSERT(fraction >= 0 && fraction <= 1);
    double total_length = 0;
    for (const RangeInterval& interval : allowed_ranges)
        total_length += interval.high - interval.low;
    // With intervals {1, 2} and {5, 8}, fraction 0.5 gives a remainder of 2 out of 4; the first
    // interval uses up 1, and the answer is 5 + 1 = 6.
    double remainder = fraction * total_length;
    for (const RangeInterval& interval : allowed_ranges) {
        if (remainder <= interval.high - interval.low)
            return interval.low + remainder;
        remainder -= interval.high - interval.low;
    }
    // Rounding can leave a sliver of remainder after the last interval, hence its upper end.
    return allowed_ranges.empty() ? 0 : allowed_ranges.back().high;
}

}  // namespace zelvanor
