/*
 * Looks up a body's mass relative to the Sun and derives its GM from that ratio, so the two agree.
 */
#include "lib/bodies/body_masses.h"

#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kSolarSystemGm = 0.00029630927472248453;
constexpr double kCeresGm = 1.4047265741978472e-13;

}  // namespace

double body_mass_ratio(int body) {
    // The two special centres come first, since the range test below would give them the Sun's
    // mass.
    if (body == kBarycentricCenter)
        return kSolarSystemGm / kSolarGm;
    if (body == kCeresCenter)
        return kCeresGm / kSolarGm;
    return kMassRatios[body >= kSun && body <= kIapetus ? body : kSun];
}

double body_gm(int body) {
    return kSolarGm * body_mass_ratio(body);
}

}  // namespace zelvanor
