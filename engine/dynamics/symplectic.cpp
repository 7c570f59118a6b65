/*
 * Advances an orbit by substeps that each move the position half a span, change the velocity by
 * the acceleration found there, and move the position on by the other half.
 */
#include "engine/dynamics/symplectic.h"

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/point_mass.h"

namespace zelvanor {
namespace {

constexpr long double kW1 = -1.1776799841788701L;
constexpr long double kW2 = 0.23557321335935699L;
constexpr long double kW3 = 0.78451361047755996L;
// The seven weights so add up to 1, and the substeps end at t + h. kW0 comes to about 1.315.
constexpr long double kW0 = 1 - 2 * (kW1 + kW2 + kW3);

// The order reads the same from both ends, which makes the step reversible in time. kW1 is
// negative, so two substeps run backward.
constexpr long double kLeapfrogWeights[] = {kW3, kW2, kW1, kW0, kW1, kW2, kW3};

/// Relativity depends on the velocity. Taken from before the kick, it would make the energy drift.
ExtendedState in_mid_kick(const ExtendedState& state, long double span) {
    const Vec3 solar_gravity = -kSolarGm * inverse_square(to_double(state.position));
    return {state.position, state.velocity + span / 2 * to_extended(solar_gravity)};
}

}  // namespace

ExtendedState yoshida6_symplectic_step(long double t, const ExtendedOrbit& orbit, long double h) {
    ExtendedState state = orbit.state;
    for (const long double weight : kLeapfrogWeights) {
        const long double span = weight * h;
        state.position += span / 2 * state.velocity;
        state.velocity +=
            span * force_model_derivatives(t + span / 2, in_mid_kick(state, span), orbit.extra).velocity;
        state.position += span / 2 * state.velocity;
        t += span;
    }
    return state;
}

}  // namespace zelvanor
