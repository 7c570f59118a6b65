#pragma once
/// The fully normalised coefficients of the Earth's gravity field.

#include <array>

namespace zelvanor {

/// The factors of cos(m longitude) and sin(m longitude).
struct HarmonicPair {
    double c;
    double s;
};

/// The place of degree n and order m in a table that runs degree by degree.
constexpr int harmonic_index(int n, int m) {
    return n * (n + 1) / 2 + m;
}

inline constexpr int kGeopotentialDegree = 36;

using GeopotentialTable = std::array<HarmonicPair, harmonic_index(kGeopotentialDegree + 1, 0)>;
extern const GeopotentialTable kGeopotentialTable;

}  // namespace zelvanor
