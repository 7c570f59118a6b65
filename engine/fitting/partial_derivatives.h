#pragma once
/// Partial derivatives by finite differences. Each parameter's step adapts, from call to call, until it
/// changes the residuals by about one sigma: far above the noise of the integration, yet still linear.

#include "engine/fitting/fit_problem.h"

namespace zelvanor {

struct ObservationPartials {
    ParameterVector first{};
    ParameterVector second{};
};

/// How fast each value *falls* as the parameters grow, so that partials . correction = residual.
struct FitPartials {
    std::vector<ObservationPartials> observations;
    std::vector<ParameterVector> constraints;
    std::array<ParameterVector, kElementStatCount> elements{};
};

/// The partials at a point whose values are `nominal` and for which the arc is computed. The arc is left
/// with some trial orbit's fields. Returns an `ImprovementStatus`.
int compute_fit_partials(FitProblem& problem, const FitPoint& point, const FitValues& nominal,
                         FitPartials& partials);

/// Goes back to the steps that suit an ordinary orbit.
void reset_partial_deltas();

}  // namespace zelvanor
