/*
 * Computes two factors for each perturber i: 1/d^3 for its distance from the object, at index 2i,
 * and for its distance from the Sun, at 2i + 1. One template does the work for vectors of two or
 * four doubles, and the two functions at the end choose the width.
 */
#include "engine/dynamics/point_mass_scales.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelvanor {
namespace {

template <typename Lanes>
[[gnu::always_inline]] inline void fill_point_mass_scales(const Vec3& object, const PerturberList& perturbers,
                                                          PointMassScales& scales) {
    constexpr size_t kWidth = sizeof(Lanes) / sizeof(double);
    const Perturber* const first = perturbers.begin();
    const size_t count = perturbers.size();
    for (size_t i = 0; i < count; i += kWidth / 2) {
        const Vec3& a = first[i].position;
        // With an odd count the last perturber fills both halves. For 19 perturbers the final
        // write covers indices 36 to 39, so the array needs room for 40 values.
        const Vec3& b = first[std::min(i + 1, count - 1)].position;
        const auto set_lanes = [&](Lanes& lanes, double Vec3::*axis) {
            if constexpr (kWidth == 2)
                lanes = Lanes{object.*axis - a.*axis, a.*axis};
            else
                lanes = Lanes{object.*axis - a.*axis, a.*axis, object.*axis - b.*axis, b.*axis};
        };
        Lanes x, y, z;
        set_lanes(x, &Vec3::x);
        set_lanes(y, &Vec3::y);
        set_lanes(z, &Vec3::z);
        const Lanes length_squared = x * x + y * y + z * z;
        Lanes length;
        // Vector types have no square root of their own, so it is taken lane by lane.
        for (size_t lane = 0; lane < kWidth; ++lane)
            length[lane] = std::sqrt(length_squared[lane]);
        const Lanes scale = 1 / (length_squared * length);
        std::memcpy(&scales[2 * i], &scale, sizeof(scale));
    }
}

}  // namespace

void point_mass_scales_in_pairs(const Vec3& object, const PerturberList& perturbers,
                                PointMassScales& scales) {
    using Pair [[gnu::vector_size(2 * sizeof(double))]] = double;
    fill_point_mass_scales<Pair>(object, perturbers, scales);
}

// Call this only on a processor with AVX. The template is forced inline so that its body is
// compiled for that target too.
[[gnu::target("avx")]] void point_mass_scales_in_fours(const Vec3& object, const PerturberList& perturbers,
                                                       PointMassScales& scales) {
    using Quad [[gnu::vector_size(4 * sizeof(double))]] = double;
    fill_point_mass_scales<Quad>(object, perturbers, scales);
}

}  // namespace zelvanor
