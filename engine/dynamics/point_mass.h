#pragma once
/// Newton's law for the innermost loop. Perturbations are small beside the Sun's pull, so plain doubles
/// do, and cost a fraction of the extended sums of vector3.h.

#include <cmath>

#include "lib/frames/vector3.h"
#include "lib/support/constants.h"

namespace zelvanor {

constexpr double plain_dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// v / |v|^3: the acceleration toward a body of unit GM that lies at the offset v.
inline Vec3 inverse_square(const Vec3& v) {
    const double length_squared = plain_dot(v, v);
    return v * (1 / (length_squared * std::sqrt(length_squared)));
}

}  // namespace zelvanor
