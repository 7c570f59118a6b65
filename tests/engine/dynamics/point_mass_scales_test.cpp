#include "engine/dynamics/point_mass_scales.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace zelvanor {
namespace {

/// 1 / |v|^3 one vector at a time, as the scalar code of the other pulls has it.
double plain_scale(const Vec3& v) {
    const double length_squared = v.x * v.x + v.y * v.y + v.z * v.z;
    return 1 / (length_squared * std::sqrt(length_squared));
}

std::uint64_t bits_of(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

using ScalesRoutine = void (*)(const Vec3&, const PerturberList&, PointMassScales&);

/// Every count from 1 to 10, so that odd ones leave the last perturber without a partner in four lanes.
void expect_plain_bits(ScalesRoutine routine) {
    const Vec3 object{0.93, -0.41, 0.027};
    // From beside the Sun to beyond Neptune, and one 0.0014 AU from the object.
    const Vec3 places[] = {{-0.31, 0.17, 0.041},   {0.52, 0.49, -0.03}, {0.931, -0.409, 0.0268},
                           {-1.2, -0.93, 0.011},   {4.41, 2.3, -0.108}, {-8.9, 3.7, 0.29},
                           {12.8, -14.6, -0.22},   {29.1, -6.9, -0.53}, {13.7, -31.2, -0.6},
                           {-0.0021, 0.0033, 1e-4}};
    for (size_t count = 1; count <= std::size(places); ++count) {
        PerturberList perturbers;
        {
            PerturberList::Appender list(perturbers);
            for (size_t i = 0; i < count; ++i)
                list.add({kMercury + static_cast<int>(i), 1e-7, places[i]});
        }
        PointMassScales scales;
        routine(object, perturbers, scales);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(bits_of(scales[2 * i]), bits_of(plain_scale(object - places[i]))) << count << ", " << i;
            EXPECT_EQ(bits_of(scales[2 * i + 1]), bits_of(plain_scale(places[i]))) << count << ", " << i;
        }
    }
}

TEST(PointMassScales, AreTheSameBitsWithAndWithoutAvx) {
    expect_plain_bits(point_mass_scales_in_pairs);
    if (!__builtin_cpu_supports("avx"))
        GTEST_SKIP() << "this processor has no AVX, so only the routine without it ran";
    expect_plain_bits(point_mass_scales_in_fours);
}

}  // namespace
}  // namespace zelvanor
