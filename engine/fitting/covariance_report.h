#pragma once
/// What a successful fit makes known about its uncertainty.

#include "engine/fitting/partial_derivatives.h"
#include "engine/fitting/square_matrix.h"

namespace zelvanor {

struct FitSolution {
    ParameterVector corrections{};
    SquareMatrix normal;
    SquareMatrix inverse_normal;
    double sigma_squared = 1;  ///< the variance of unit weight, which turns the inverse into a covariance
};

/// Sets everything in uncertainty.h and writes "covar.txt" and "covar.json". `orbit` is the improved one;
/// `elements` are those at which the partials were taken.
void publish_fit_uncertainty(const FitProblem& problem, const OrbitVector& orbit,
                             const ElementsRecord& elements, const FitPartials& partials,
                             const FitSolution& solution);

}  // namespace zelvanor
