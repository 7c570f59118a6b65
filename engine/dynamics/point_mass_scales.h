#pragma once
/// The scales 1 / |v|^3 of the bodies' direct and indirect pulls. Their square roots and divisions are most
/// of a force evaluation. A processor that takes four doubles at once (AVX) puts two perturbers through its
/// divider together; any other takes one at a time, two doubles at once. Both give the same bits as the plain
/// `1 / (length_squared * sqrt(length_squared))` of each vector.

#include <array>

#include "engine/dynamics/perturbers.h"

namespace zelvanor {

/// 1 / |v|^3 of the two vectors of each perturber's pull: at 2i of the offset from perturber i to the
/// object, at 2i + 1 of the perturber's own position, which the indirect term needs. A last perturber
/// without a partner still fills a whole group of four lanes.
using PointMassScales = std::array<double, 2 * (PerturberList::kCapacity + 1)>;

/// For any processor of the x86-64 family.
void point_mass_scales_in_pairs(const Vec3& object, const PerturberList& perturbers, PointMassScales& scales);

/// Only for a processor with AVX.
[[gnu::target("avx")]] void point_mass_scales_in_fours(const Vec3& object, const PerturberList& perturbers,
                                                       PointMassScales& scales);

}  // namespace zelvanor
