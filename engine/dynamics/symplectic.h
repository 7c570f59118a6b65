#pragma once

#include "engine/dynamics/extended_state.h"

namespace zelvanor {

/// The state at the JD `t` + `h`, by seven leapfrog steps composed to sixth order: solution A of Yoshida
/// (1990, Phys. Lett. A 150, 262). It gives no estimate of its error.
ExtendedState yoshida6_symplectic_step(long double t, const ExtendedOrbit& orbit, long double h);

}  // namespace zelvanor
