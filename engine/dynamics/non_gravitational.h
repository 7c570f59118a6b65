#pragma once
/// Outgassing and thermal recoil, in the form of Marsden, Sekanina & Yeomans (1973, AJ 78, 211).

#include "engine/dynamics/extended_state.h"

namespace zelvanor {

/// The comet law g(r) for a distance from the Sun in AU, with g(1) = 1. Its constants follow the setting
/// COMET_CONSTANTS as it changes; the default is the sublimation of water ice.
double comet_g_function(double r);

/// How the current force model scales with distance: 1/r^2 or the comet law. 0 for r = 0.
double nongrav_g_of_r(double r);

/// Whether the current force model has any of A1, A2 and A3.
bool has_non_gravitational_terms();

/// Their acceleration in full sunlight, in AU/day^2, for a heliocentric state at a JD in TT.
Vec3 non_gravitational_acceleration(double jd, const StateVector& state, const ExtraParams& extra);

}  // namespace zelvanor
