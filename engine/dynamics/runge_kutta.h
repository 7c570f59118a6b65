#pragma once
/// Single steps of two embedded Runge-Kutta pairs under the force model.

#include <array>

#include "engine/dynamics/extended_state.h"
#include "lib/orbits/elements.h"

namespace zelvanor {

template <size_t Stages>
struct ButcherTableau {
    using Row = std::array<long double, Stages>;
    std::array<Row, Stages> a;  ///< strictly lower triangular; the sum of a row is its stage's time
    Row weights;                ///< of the higher order, which is carried on
    Row embedded_weights;       ///< of the lower order, which gives the error estimate
};

/// Fehlberg's 4(5) pair (1969, NASA TR R-315) with the nodes 0, 2/9, 1/3, 3/4, 1 and 5/6.
extern const ButcherTableau<6> kFehlberg45Tableau;
/// RK8(7)13M of Prince & Dormand (1981, J. Comp. Appl. Math. 7, 67).
extern const ButcherTableau<13> kPrinceDormand87Tableau;

struct IntegrationStep {
    ExtendedState state;
    long double error = 0;  ///< the length of the difference of the two orders, in AU and AU/day
};

/// The step from the JD `t` to `t` + `h`. With a `reference` orbit (it may be null) only the departure
/// from that orbit is integrated, which is Encke's method.
IntegrationStep fehlberg_45_step(long double t, const ElementsRecord* reference, const ExtendedOrbit& orbit,
                                 long double h);
IntegrationStep prince_dormand_87_step(long double t, const ElementsRecord* reference,
                                       const ExtendedOrbit& orbit, long double h);

}  // namespace zelvanor
