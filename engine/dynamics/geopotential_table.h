#pragma once
/// The fully normalised coefficients of the Earth's gravity field: EGM2008 (Pavlis et al. 2012, J. Geophys.
/// Res. 117, B04406), tide-free, to degree and order 50, with the program's own degree 2 and orders 0 and 1
/// of degree 3. tools/make_geopotential_table writes the table.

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

inline constexpr int kGeopotentialDegree = 50;

using GeopotentialTable = std::array<HarmonicPair, harmonic_index(kGeopotentialDegree + 1, 0)>;
extern const GeopotentialTable kGeopotentialTable;

}  // namespace zelvanor
