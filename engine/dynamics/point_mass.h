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

/// `inverse_square(a) + inverse_square(b)` to the last bit, with the two side by side in vector registers.
inline Vec3 inverse_square_sum(const Vec3& a, const Vec3& b) {
    using Pair [[gnu::vector_size(2 * sizeof(double))]] = double;
    const Pair x{a.x, b.x}, y{a.y, b.y}, z{a.z, b.z};
    const Pair length_squared = x * x + y * y + z * z;
    const Pair length{std::sqrt(length_squared[0]), std::sqrt(length_squared[1])};
    const Pair scale = 1 / (length_squared * length);
    const auto total = [&](Pair component) { return (component * scale)[0] + (component * scale)[1]; };
    return {total(x), total(y), total(z)};
}

}  // namespace zelvanor
