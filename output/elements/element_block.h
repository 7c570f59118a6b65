// The classic text form of an orbit, after the Minor Planet Circulars:
//
//   (12345) Example
//      Perihelion 2023 Jul 17.63401 TT = 15:12:58 (JD 2460143.13401)
//   Epoch 2023 Sep 13.0 TT = JDT 2460200.5
//   M  22.92082124        (2000.0)            P               Q
//   n   0.21395813     Peri.  151.62138     -0.13808291     -0.98923698
//   a   2.76800980     Node    80.30112     +0.96081473     -0.13845346
//   e   0.0785001      Incl.   10.58858     +0.24025826     +0.04722637
//   P   4.60523        H   17.80    G   0.15   q 2.55072075  Q 2.98529884
//
// Other programs and other writers find values by their columns. Surplus digits are blanked, not rounded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/orbits/elements.h"

namespace zelvanor {

inline constexpr int kMaxElementPrecision = 15;

struct ElementBlockStyle {
    int precision = 5;                ///< decimals of the angles, 0 to `kMaxElementPrecision`
    bool with_time_of_day = true;     ///< the perihelion also as h:m:s and as a JD
    bool with_vectors = true;         ///< the P and Q columns
    bool nuclear_magnitudes = false;  ///< of a comet: M(N) instead of M(T)
    bool parabolic = false;           ///< a constraint holds e at 1
    bool ecliptic = true;             ///< the elements are ecliptic, so P and Q must be turned to the equator
};

/// The lines, without line ends. A perihelion time beyond the calendar drops the perihelion line, and an
/// open orbit has q, the magnitudes and z = 1/a in place of M, n and a, and no period line.
std::vector<std::string> format_element_block(const ElementsRecord& elements, std::string_view name,
                                              const ElementBlockStyle& style);

/// A distance in AU with `precision` + 4 digits, after blanks that align the decimal points of ordinary
/// values. Up to a million kilometres it is given in "km"; beyond a million AU it is " <HUGE>".
std::string format_element_distance(int precision, double au);

/// Degrees in [0, 360) of an angle in radians.
double degrees_0_to_360(double radians);

}  // namespace zelvanor
