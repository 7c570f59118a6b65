#pragma once

#include <vector>

#include "engine/fitting/square_matrix.h"

namespace zelvanor {

struct Eigensystem {
    std::vector<double> values;  ///< ascending
    SquareMatrix vectors;        ///< row k is the unit eigenvector of value k
};

/// The eigensystem of a symmetric matrix by Jacobi's rotations, which find even the small eigenvalues of
/// a badly scaled positive definite matrix to high relative accuracy.
Eigensystem jacobi_eigen(const SquareMatrix& matrix);

}  // namespace zelvanor
