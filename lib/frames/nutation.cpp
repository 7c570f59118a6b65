/*
 * Sums a trigonometric series for the nutation and evaluates a polynomial for the mean obliquity.
 * Each of five angles is first expanded into a table of the cosines and sines of its multiples. A
 * term of the series then picks one entry per angle, multiplies them into its phase, and adds a
 * sine part to the longitude and a cosine part to the obliquity. The last date and its result are
 * kept between calls, so asking again for the same date skips the sum. The obliquity uses neither
 * the series nor the stored result.
 */
#include "lib/frames/nutation.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr int kArgumentCount = 5;
// The largest multiple, of either sign, in the series below. It sizes the tables that the
// multiples index without a range check, so a term with a multiple of 5 would need it raised
// first.
constexpr int kMaxMultiple = 4;
// The amplitudes and rates of the series count in this unit: the leading -171996 stands for
// -17.1996 arcseconds.
constexpr double kTermUnit = 1e-4;  // arcsecond

// clang-format off
/// Cubics in T, in degrees, from Meeus, Astronomical Algorithms, chapter 22.
constexpr double kFundamentalArguments[kArgumentCount][4] = {
    {297.85036, 445267.111480, -0.0019142,  1. / 189474},  // D, the Moon's elongation
    {357.52772,  35999.050340, -0.0001603, -1. / 300000},  // M, the Sun's anomaly
    {134.96298, 477198.867398,  0.0086972,  1. /  56250},  // M', the Moon's anomaly
    { 93.27191, 483202.017538, -0.0036825,  1. / 327270},  // F, its argument of latitude
    {125.04452,  -1934.136261,  0.0020708,  1. / 450000},  // Omega, its node
};

// One term of the series. Its phase is the sum of the five arguments, each times its multiple, in
// the order of the rows of kFundamentalArguments.
struct NutationTerm {
    std::array<std::int8_t, kArgumentCount> multiples;
    double longitude, longitude_rate;  ///< times the sine; rates are per century
    double obliquity, obliquity_rate;  ///< times the cosine
};

// As an example, the second row has the phase -2 D + 2 F + 2 Omega and adds (-13187 - 1.6 T) times
// its sine to the longitude and (5736 - 3.1 T) times its cosine to the obliquity.
constexpr NutationTerm kNutationTerms[] = {
    // D   M   M'  F  Om
    {{ 0,  0,  0,  0,  1}, -171996, -174.2, 92025,  8.9},
    {{-2,  0,  0,  2,  2},  -13187,   -1.6,  5736, -3.1},
    {{ 0,  0,  0,  2,  2},   -2274,   -0.2,   977, -0.5},
    {{ 0,  0,  0,  0,  2},    2062,    0.2,  -895,  0.5},
    {{ 0,  1,  0,  0,  0},    1426,   -3.4,    54, -0.1},
    {{ 0,  0,  1,  0,  0},     712,    0.1,    -7,    0},
    {{-2,  1,  0,  2,  2},    -517,    1.2,   224, -0.6},
    {{ 0,  0,  0,  2,  1},    -386,   -0.4,   200,    0},
    {{ 0,  0,  1,  2,  2},    -301,      0,   129, -0.1},
    {{-2, -1,  0,  2,  2},     217,   -0.5,   -95,  0.3},
    {{-2,  0,  1,  0,  0},    -158,      0,     0,    0},
    {{-2,  0,  0,  2,  1},     129,    0.1,   -70,    0},
    {{ 0,  0, -1,  2,  2},     123,      0,   -53,    0},
    {{ 2,  0,  0,  0,  0},      63,      0,     0,    0},
    {{ 0,  0,  1,  0,  1},      63,    0.1,   -33,    0},
    {{ 2,  0, -1,  2,  2},     -59,      0,    26,    0},
    {{ 0,  0, -1,  0,  1},     -58,   -0.1,    32,    0},
    {{ 0,  0,  1,  2,  1},     -51,      0,    27,    0},
    {{-2,  0,  2,  0,  0},      48,      0,     0,    0},
    {{ 0,  0, -2,  2,  1},      46,      0,   -24,    0},
    {{ 2,  0,  0,  2,  2},     -38,      0,    16,    0},
    {{ 0,  0,  2,  2,  2},     -31,      0,    13,    0},
    {{ 0,  0,  2,  0,  0},      29,      0,     0,    0},
    {{-2,  0,  1,  2,  2},      29,      0,   -12,    0},
    {{ 0,  0,  0,  2,  0},      26,      0,     0,    0},
    {{-2,  0,  0,  2,  0},     -22,      0,     0,    0},
    {{ 0,  0, -1,  2,  1},      21,      0,   -10,    0},
    {{ 0,  2,  0,  0,  0},      17,   -0.1,     0,    0},
    {{ 2,  0, -1,  0,  1},      16,      0,    -8,    0},
    {{-2,  2,  0,  2,  2},     -16,    0.1,     7,    0},
    {{ 0,  1,  0,  0,  1},     -15,      0,     9,    0},
    {{-2,  0,  1,  0,  1},     -13,      0,     7,    0},
    {{ 0, -1,  0,  0,  1},     -12,      0,     6,    0},
    {{ 0,  0,  2, -2,  0},      11,      0,     0,    0},
    {{ 2,  0, -1,  2,  1},     -10,      0,     5,    0},
    {{ 2,  0,  1,  2,  2},      -8,      0,     3,    0},
    {{ 0,  1,  0,  2,  2},       7,      0,    -3,    0},
    {{-2,  1,  1,  0,  0},      -7,      0,     0,    0},
    {{ 0, -1,  0,  2,  2},      -7,      0,     3,    0},
    {{ 2,  0,  0,  2,  1},      -7,      0,     3,    0},
    {{ 2,  0,  1,  0,  0},       6,      0,     0,    0},
    {{-2,  0,  2,  2,  2},       6,      0,    -3,    0},
    {{-2,  0,  1,  2,  1},       6,      0,    -3,    0},
    {{ 2,  0, -2,  0,  1},      -6,      0,     3,    0},
    {{ 2,  0,  0,  0,  1},      -6,      0,     3,    0},
    {{ 0, -1,  1,  0,  0},       5,      0,     0,    0},
    {{-2, -1,  0,  2,  1},      -5,      0,     3,    0},
    {{-2,  0,  0,  0,  1},      -5,      0,     3,    0},
    {{ 0,  0,  2,  2,  1},      -5,      0,     3,    0},
    {{ 0,  0, -2,  2,  2},      -3,      0,     0,    0},
    {{-2,  0,  2,  0,  1},       4,      0,     0,    0},
    {{-2,  1,  0,  2,  1},       4,      0,     0,    0},
    {{ 0,  0,  3,  2,  2},      -3,      0,     0,    0},
    {{ 2, -1, -1,  2,  2},      -3,      0,     0,    0},
    {{ 0, -1,  1,  2,  2},      -3,      0,     0,    0},
    {{ 2, -1,  0,  2,  2},      -3,      0,     0,    0},
    {{-1, -1,  1,  0,  0},      -3,      0,     0,    0},
    {{-1,  0,  1,  0,  0},      -4,      0,     0,    0},
    {{-2,  1,  0,  0,  0},      -4,      0,     0,    0},
    {{ 0,  0,  1, -2,  0},       4,      0,     0,    0},
    {{ 1,  0,  0,  0,  0},      -4,      0,     0,    0},
    {{ 0,  1,  1,  0,  0},      -3,      0,     0,    0},
    {{ 0,  0,  1,  2,  0},       3,      0,     0,    0},
    {{ 1,  0,  0,  2,  2},       2,      0,    -1,    0},
    {{ 0,  0,  2,  0,  1},       2,      0,    -1,    0},
    {{ 0,  1,  1,  2,  2},       2,      0,    -1,    0},
    {{-2,  0, -1,  2,  1},      -2,      0,     1,    0},
    {{-2, -2,  0,  2,  1},      -2,      0,     1,    0},
    {{ 4,  0, -1,  2,  2},      -2,      0,     1,    0},
    {{ 0,  0, -2,  0,  1},      -2,      0,     1,    0},
    {{ 0,  0,  1,  0,  2},      -2,      0,     1,    0},
    {{ 0,  0,  3,  0,  0},       2,      0,     0,    0},
    {{-2,  0,  2,  2,  1},       1,      0,    -1,    0},
    {{-2,  1,  1,  2,  2},       1,      0,    -1,    0},
    {{ 0,  0, -1,  0,  2},       1,      0,    -1,    0},
    {{ 2,  0, -2,  2,  2},       1,      0,    -1,    0},
    {{ 4,  0, -2,  2,  2},      -1,      0,     1,    0},
    {{ 2,  0,  1,  2,  1},      -1,      0,     1,    0},
    {{-4,  0,  1,  0,  0},      -1,      0,     0,    0},
    {{ 2,  0,  1, -2,  0},      -1,      0,     0,    0},
    {{ 0,  0,  0, -2,  1},      -1,      0,     0,    0},
    {{-2,  0,  1, -2,  0},      -1,      0,     0,    0},
    {{-4,  0,  2,  0,  0},      -1,      0,     0,    0},
    {{-1,  0,  0,  2,  2},      -1,      0,     0,    0},
    {{ 2,  1,  0, -2,  0},      -1,      0,     0,    0},
    {{ 2,  0,  1,  0,  1},      -1,      0,     0,    0},
    {{ 2,  1,  0,  0,  0},      -1,      0,     0,    0},
    {{ 2,  0,  2,  2,  2},      -1,      0,     0,    0},
    {{-2,  1,  0,  2,  0},      -1,      0,     0,    0},
    {{-2,  0,  1,  2,  0},      -1,      0,     0,    0},
    {{ 0, -1,  0,  2,  1},      -1,      0,     0,    0},
    {{ 4,  0,  0,  2,  2},      -1,      0,     0,    0},
    {{-2,  1,  1,  0,  1},      -1,      0,     0,    0},
    {{ 2,  0,  0, -2,  1},       1,      0,     0,    0},
    {{ 0,  1,  0,  2,  1},       1,      0,     0,    0},
    {{ 2, -1, -1,  0,  1},       1,      0,     0,    0},
    {{ 0,  0,  2, -2,  1},       1,      0,     0,    0},
    {{-2, -1,  1,  0,  0},       1,      0,     0,    0},
    {{-2,  0,  3,  2,  2},       1,      0,     0,    0},
    {{ 0,  0, -1,  4,  2},       1,      0,     0,    0},
    {{-2,  0,  0,  4,  2},       1,      0,     0,    0},
    {{ 0,  1,  0,  0,  2},       1,      0,     0,    0},
    {{ 2,  0,  2,  0,  0},       1,      0,     0,    0},
    {{ 1,  0, -1,  0,  1},       1,      0,     0,    0},
    {{-2,  1,  2,  0,  0},       1,      0,     0,    0},
    {{ 1,  1,  0,  0,  0},       1,      0,     0,    0},
};
// clang-format on

/// Arcseconds, in powers of 10,000 years.
constexpr double kObliquityCoefficients[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67,
                                             -39.05,    7.12,     27.87, 5.79,    2.45};

/// The polynomial holds for this many centuries either side of J2000, and ends at these radians.
constexpr double kObliquityRange = 100;
constexpr double kEarliestObliquity = 0.4229428644995907;
constexpr double kLatestObliquity = 0.3946448717193407;

/// The cosine and sine of an angle. Multiplying two adds their angles, which spares the series a
/// hundred calls of sin and cos.
struct Phasor {
    // The defaults describe the angle zero, which leaves any phasor it multiplies unchanged;
    // multiples_of relies on that.
    double cos = 1;
    double sin = 0;
};

// The addition formulas for cosine and sine, the same as a product of two complex numbers of
// modulus 1.
Phasor operator*(Phasor a, Phasor b) {
    return {a.cos * b.cos - a.sin * b.sin, a.sin * b.cos + a.cos * b.sin};
}

/// Entry kMaxMultiple + k belongs to k times the angle.
using Multiples = std::array<Phasor, 2 * kMaxMultiple + 1>;

Multiples multiples_of(double angle) {
    const Phasor once{std::cos(angle), std::sin(angle)};
    // The middle entry, for zero times the angle, keeps its default of cosine 1 and sine 0. The
    // loop starts from it and never writes it.
    Multiples multiples;
    for (int k = 1; k <= kMaxMultiple; ++k) {
        // Each multiple is the one before turned once more, so k must rise from 1.
        const Phasor next = multiples[kMaxMultiple + k - 1] * once;
        multiples[kMaxMultiple + k] = next;
        // The cosine is even and the sine odd, so the negative multiple comes without another
        // product.
        multiples[kMaxMultiple - k] = {next.cos, -next.sin};
    }
    return multiples;
}

// Takes Julian centuries and returns arcseconds. Only the five arguments need sin and cos, one
// call of each; every phase after that is made of products.
NutationAngles sum_nutation_series(double t) {
    std::array<Multiples, kArgumentCount> arguments;
    for (int i = 0; i < kArgumentCount; ++i)
        arguments[i] = multiples_of(polynomial_value(kFundamentalArguments[i], t) * kRadiansPerDegree);
    NutationAngles sum;
    for (const NutationTerm& term : kNutationTerms) {
        // The shift by kMaxMultiple makes negative multiples valid indices: -2 reads entry 2, 0
        // reads entry 4 and 4 reads entry 8.
        Phasor phase = arguments[0][kMaxMultiple + term.multiples[0]];
        for (int i = 1; i < kArgumentCount; ++i)
            phase = phase * arguments[i][kMaxMultiple + term.multiples[i]];
        // The amplitudes drift linearly with time. At J2000 the leading term has Omega = 125.04
        // degrees, which gives about -14.08 arcseconds in longitude and, by the cosine below,
        // -5.28 in obliquity.
        sum.longitude += (term.longitude + term.longitude_rate * t) * phase.sin;
        sum.obliquity += (term.obliquity + term.obliquity_rate * t) * phase.cos;
    }
    // Scaling once at the end lets the sum run in the table's own unit.
    return {sum.longitude * kTermUnit, sum.obliquity * kTermUnit};
}

}  // namespace

NutationAngles nutation_in_longitude_obliquity(double centuries) {
    // An observer's position, velocity and horizon are asked for at one date in a row.
    static double last_centuries = NAN;
    static NutationAngles last_angles;
    // The comparison is exact, so a date that differs in its last bit is summed afresh. NAN is
    // unequal to everything, which makes the first call compute.
    if (centuries != last_centuries) {
        last_centuries = centuries;
        last_angles = sum_nutation_series(centuries);
    }
    return last_angles;
}

// The polynomial runs in units of 10,000 years, so its argument stays within -1 to 1. One century
// after J2000 the argument is 0.01 and the obliquity has fallen by about 46.8 arcseconds.
double obliquity_of_ecliptic(double centuries) {
    // Outside its range a polynomial of the tenth degree grows without bound, hence the constant
    // ends. Exactly 100 centuries still goes through the polynomial.
    if (std::fabs(centuries) > kObliquityRange)
        return centuries > 0 ? kLatestObliquity : kEarliestObliquity;
    return polynomial_value(kObliquityCoefficients, centuries / kObliquityRange) * kRadiansPerArcsec;
}

}  // namespace zelvanor
