#pragma once
/// Weighted linear least squares by normal equations. They are summed and inverted in binary128, because
/// the matrix of a short arc is too badly conditioned for doubles.

#include <optional>
#include <span>
#include <vector>

#include "engine/fitting/square_matrix.h"

namespace zelvanor {

using Quad = __float128;
using QuadMatrix = SquareMatrixOf<Quad>;

/// Marquardt's damping: the diagonal of the normal matrix is multiplied by 1 + this.
inline double damping_lambda = 0;

struct Lsquare {
    int n_params = 0;
    int n_obs = 0;  ///< rows accumulated
    std::vector<Quad> right_side;
    QuadMatrix normal;  ///< only the lower triangle is kept
};

Lsquare lsquare_create(int n_params);

/// Adds the equation `partials` . x = `residual`, with both sides multiplied by `weight`. The first
/// `n_params` partials are used.
void lsquare_accumulate(Lsquare& lsquare, double residual, double weight, std::span<const double> partials);

enum LsquareStatus : int {
    kLsquareSolved = 0,
    kLsquareTooFewRows = -1,
    kLsquareSingular = -2,  ///< exactly so, or not finite; a nearly singular matrix is inverted
};

/// Writes x to the first `n_params` corrections, and leaves them alone on failure.
LsquareStatus lsquare_solve(const Lsquare& lsquare, std::span<double> corrections);

/// The inverse of the normal matrix; nothing with too few rows or a singular matrix.
std::optional<SquareMatrix> lsquare_covariance(const Lsquare& lsquare);

SquareMatrix lsquare_normal_matrix(const Lsquare& lsquare);

/// Gaussian elimination with scaled partial pivoting and one refinement; nothing for a singular matrix.
std::optional<QuadMatrix> quad_matrix_invert(const QuadMatrix& matrix);

}  // namespace zelvanor
