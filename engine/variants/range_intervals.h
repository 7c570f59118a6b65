#pragma once
/// The distances at which an object can be, if it is bound to the Sun and lies on two lines of sight.

#include <vector>

#include "lib/frames/vector3.h"
#include "obs/observation.h"

namespace zelvanor {

/// Distances from the observer, in AU.
struct RangeInterval {
    double low = 0;
    double high = 0;
};

struct RangingOptions {
    /// Set by the user; a `high` other than 0 replaces the computed intervals.
    RangeInterval fixed_range;
};
inline RangingOptions ranging_options;

/// The intervals of the current set of ranging candidates, ascending.
inline std::vector<RangeInterval> allowed_ranges;

/// The stretches of line a (origin and unit direction) that a body can reach from line b within `dt` days
/// at no more than the escape speed from a centre of the given GM. Ascending and not negative.
std::vector<RangeInterval> line_of_sight_range_roots(const Vec3& origin_a, const Vec3& direction_a,
                                                     const Vec3& origin_b, const Vec3& direction_b, double gm,
                                                     double dt);

/// Sets `allowed_ranges` for the arc between two observations.
void set_allowed_ranges(const ObservationRecord& first, const ObservationRecord& last);

/// The distance (AU) at a fraction, 0 to 1, of the joint length of `allowed_ranges`; 0 when there is none.
double sr_fraction_to_range(double fraction);

}  // namespace zelvanor
