// Cunningham's recursions for the solid harmonics (1970, Celest. Mech. 2, 207). They work in rectangular
// coordinates, so that nothing is singular on the axis.

#include "engine/dynamics/geopotential.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/geopotential_table.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr double kEarthGm = 8.887692580333999e-10;  // AU^3/day^2

/// The table without its normalisation, which is sqrt((2 - delta(m, 0)) (2n + 1) (n - m)! / (n + m)!).
GeopotentialTable unnormalised_coefficients() {
    GeopotentialTable table = kGeopotentialTable;
    for (int n = 0; n <= kGeopotentialDegree; ++n) {
        // The factor is carried along the orders instead of computing factorials; the 2 enters
        // once, at m = 1, and stays in the product. For n = 2 it runs sqrt(5), sqrt(5/3),
        // sqrt(5/12).
        long double factor = std::sqrt(2.L * n + 1);
        for (int m = 0; m <= n; ++m) {
            if (m > 0)
                factor *= std::sqrt((m == 1 ? 2.L : 1.L) / ((n + m) * (n - m + 1)));
            HarmonicPair& pair = table[harmonic_index(n, m)];
            pair = {static_cast<double>(pair.c * factor), static_cast<double>(pair.s * factor)};
        }
    }
    return table;
}

/// Pnm(sin latitude) (cos, sin)(m longitude) / r^(n+1). A gradient needs one degree more than the field.
using SolidHarmonics = std::array<HarmonicPair, harmonic_index(kMostGeopotentialTerms + 1, 0)>;

// Fills degrees 0 to `max_degree`, which may not exceed kMostGeopotentialTerms, the last degree
// the array holds. Each order below n follows from the same order one and two degrees down, and
// order n from order n - 1 of the previous degree, so degrees must rise. The position must not be
// the origin.
void compute_solid_harmonics(SolidHarmonics& harmonics, const Vec3& position, int max_degree) {
    const double inverse_r_squared = 1 / vec3_dot(position, position);
    const Vec3 u = position * inverse_r_squared;
    harmonics[0] = {std::sqrt(inverse_r_squared), 0};
    for (int n = 1; n <= max_degree; ++n) {
        for (int m = 0; m < n; ++m) {
            const HarmonicPair& last = harmonics[harmonic_index(n - 1, m)];
            // Degree n - 2 has no order n - 1. Without the test the index would run on into order
            // 0 of degree n - 1.
            const HarmonicPair before = m < n - 1 ? harmonics[harmonic_index(n - 2, m)] : HarmonicPair{};
            const double share = 1. / (n - m);
            const double a = (2 * n - 1) * share * u.z, b = (n + m - 1) * share * inverse_r_squared;
            harmonics[harmonic_index(n, m)] = {a * last.c - b * before.c, a * last.s - b * before.s};
        }
        const HarmonicPair& sectoral = harmonics[harmonic_index(n - 1, n - 1)];
        harmonics[harmonic_index(n, n)] = {(2 * n - 1) * (u.x * sectoral.c - u.y * sectoral.s),
                                           (2 * n - 1) * (u.x * sectoral.s + u.y * sectoral.c)};
    }
}

double in_phase(const HarmonicPair& coefficient, const HarmonicPair& harmonic) {
    return coefficient.c * harmonic.c + coefficient.s * harmonic.s;
}

// The derivative of `in_phase` by the harmonic's phase, m times the longitude.
double in_quadrature(const HarmonicPair& coefficient, const HarmonicPair& harmonic) {
    return coefficient.s * harmonic.c - coefficient.c * harmonic.s;
}

// Differentiating a harmonic gives harmonics one degree higher: the same order for z, the orders
// on either side for x and y. Order 0 has no lower neighbour, and `index - 1` would land in the
// previous degree, so it has a formula of its own.
Vec3 term_gradient(const HarmonicPair& coefficient, const SolidHarmonics& harmonics, int n, int m) {
    const int index = harmonic_index(n + 1, m);
    const HarmonicPair& higher = harmonics[index + 1];
    const double z = -(n - m + 1) * in_phase(coefficient, harmonics[index]);
    if (m == 0)
        return {-coefficient.c * higher.c, -coefficient.c * higher.s, z};
    const HarmonicPair& lower = harmonics[index - 1];
    const double factor = (n - m + 2) * (n - m + 1);
    return {(factor * in_phase(coefficient, lower) - in_phase(coefficient, higher)) / 2,
            (factor * in_quadrature(coefficient, lower) + in_quadrature(coefficient, higher)) / 2, z};
}

}  // namespace

GeoPotential geo_potential(const Vec3& position, int n_terms) {
    static const GeopotentialTable coefficients = unnormalised_coefficients();
    // With `n_terms` = 3 the sum holds degree 2 alone and the harmonics go to degree 3 for its
    // gradient. At the upper limit the sum ends at degree 49 and the harmonics fill the array to
    // 50.
    const int max_degree = std::clamp(n_terms, 1, kMostGeopotentialTerms) - 1;
    SolidHarmonics harmonics;
    compute_solid_harmonics(harmonics, position, max_degree + 1);

    GeoPotential field;
    for (int n = max_degree; n >= 2; --n)  // small terms first
        for (int m = 0; m <= n; ++m) {
            const HarmonicPair& coefficient = coefficients[harmonic_index(n, m)];
            field.potential += in_phase(coefficient, harmonics[harmonic_index(n, m)]);
            field.gradient += term_gradient(coefficient, harmonics, n, m);
        }
    return field;
}

Vec3 geo_potential_accel(const Vec3& position, int n_terms) {
    // The gradient is in units of GM / R per Earth radius, so GM / R^2 turns it into an
    // acceleration.
    return geo_potential(position / kEarthRadiusAu, n_terms).gradient * (kEarthGm / square(kEarthRadiusAu));
}

}  // namespace zelvanor
