#pragma once
/// Masses of the Sun, the planets and the larger satellites, numbered as in body_numbers.h.

#include <array>

#include "lib/bodies/body_numbers.h"

namespace zelvanor {

/// In solar masses. Planets count without their satellites.
inline constexpr std::array<double, kIapetus + 1> kMassRatios = {
    1.0,                    // Sun
    1.660114153054348e-7,   // Mercury
    2.447838287784771e-6,   // Venus
    3.003489614792921e-6,   // Earth
    3.227156037554996e-7,   // Mars
    0.0009545942831211786,  // Jupiter
    0.0002858151156592483,  // Saturn
    4.366249662744965e-5,   // Uranus
    5.151383772628673e-5,   // Neptune
    7.35048783345774e-9,    // Pluto
    3.694303322972e-8,      // Moon
    4.490975818209241e-8,   // Io
    2.4116434568397772e-8,  // Europa
    7.450605801618823e-8,   // Ganymede
    5.409481675129456e-8,   // Callisto
    3.1041626866422e-10,    // Tethys
    5.507274646825198e-10,  // Dione
    1.1595787039364537e-9,  // Rhea
    6.762857573777086e-8,   // Titan
    9.077648182595144e-10,  // Iapetus
};

/// The mass in solar masses of body 0 to 19, of `kBarycentricCenter` (the Sun with the planets) or of
/// `kCeresCenter`; the Sun's for any other number.
double body_mass_ratio(int body);

/// The same as GM, in AU^3/day^2.
double body_gm(int body);

inline constexpr double kEarthMoonMassRatio = 3.040432648022641e-6;
inline constexpr double kJupiterSystemMassRatio = 0.0009547919101886966;
inline constexpr double kSaturnSystemMassRatio = 0.0002858856727222416;

/// The mass of body 0 to 10 in solar masses, with the satellites of Jupiter and Saturn counted in.
constexpr double system_mass_ratio(int body) {
    return body == kJupiter  ? kJupiterSystemMassRatio
           : body == kSaturn ? kSaturnSystemMassRatio
                             : kMassRatios[body];
}

}  // namespace zelvanor
