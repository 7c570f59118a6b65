/*
 * Builds the normal equations of a weighted least-squares problem row by row in `Quad` precision,
 * and solves them through the inverse matrix. `lsquare_create` comes first, then one
 * `lsquare_accumulate` for each row, after which the solution, the covariance and the normal
 * matrix can be asked for in any order, since none of them changes the sums. The shared
 * `damping_lambda` acts while rows are added.
 */
#include "engine/fitting/least_squares.h"

#include <algorithm>
#include <cmath>

#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// The row from `column` down in which that column counts most; nothing when it is zero in all of them.
std::optional<int> choose_pivot(const QuadMatrix& matrix, int column) {
    std::optional<int> pivot;
    Quad best_share = 0;
    for (int row = column; row < matrix.size(); ++row) {
        Quad sum = 0;
        for (const Quad element : matrix[row].subspan(column))
            sum += square(element);
        // Taking the share within the row makes the choice independent of the row's scale: (0.001,
        // 0) with share 1 beats (1, 1000) with about 1e-6. A row of zeros gets 0 instead of 0/0.
        const Quad share = sum == 0 ? 0 : square(matrix[row][column]) / sum;
        if (share > best_share) {
            best_share = share;
            pivot = row;
        }
    }
    return pivot;
}

void subtract_multiple(std::span<Quad> row, Quad factor, std::span<const Quad> other) {
    for (size_t k = 0; k < row.size(); ++k)
        row[k] -= factor * other[k];
}

/// Makes `left` upper triangular, doing the same to the rows of `right`. False for a singular matrix.
bool quad_matrix_eliminate(QuadMatrix& left, QuadMatrix& right) {
    for (int column = 0; column < left.size(); ++column) {
        const std::optional<int> pivot = choose_pivot(left, column);
        if (!pivot)
            return false;
        // Both sides swap alike, so that each row stays one equation.
        left.swap_rows(column, *pivot);
        right.swap_rows(column, *pivot);
        for (int row = column + 1; row < left.size(); ++row) {
            const Quad factor = left[row][column] / left[column][column];
            // Elements left of `column` are already zero and can be skipped in `left`, but the
            // rows of `right` are full.
            subtract_multiple(left[row].subspan(column), factor, left[column].subspan(column));
            subtract_multiple(right[row], factor, right[column]);
        }
    }
    return true;
}

// Works from the last row up, so that each row is final before it is subtracted from those above.
// The diagonal has no zero, because `choose_pivot` accepts only a nonzero element.
void back_substitute(const QuadMatrix& triangle, QuadMatrix& right) {
    for (int column = triangle.size() - 1; column >= 0; --column) {
        for (Quad& element : right[column])
            element /= triangle[column][column];
        for (int row = 0; row < column; ++row)
            subtract_multiple(right[row], triangle[row][column], right[column]);
    }
}

// `lsquare_accumulate` fills only the lower triangle; the elimination needs both.
QuadMatrix full_normal_matrix(const Lsquare& lsquare) {
    QuadMatrix matrix = lsquare.normal;
    for (int i = 0; i < matrix.size(); ++i)
        for (int k = 0; k < i; ++k)
            matrix[k][i] = matrix[i][k];
    return matrix;
}

SquareMatrix rounded_to_double(const QuadMatrix& matrix) {
    SquareMatrix rounded(matrix.size());
    for (int i = 0; i < matrix.size(); ++i)
        for (int k = 0; k < matrix.size(); ++k)
            rounded[i][k] = static_cast<double>(matrix[i][k]);
    return rounded;
}

}  // namespace

Lsquare lsquare_create(int n_params) {
    return {.n_params = n_params, .right_side = std::vector<Quad>(n_params), .normal = QuadMatrix(n_params)};
}

// A residual of 2 with weight 3 and partials (1, 4) adds 18 and 72 to the right side, and 9, 36
// and 144 to the lower triangle. `partials` may be longer than `n_params`; the rest is ignored.
void lsquare_accumulate(Lsquare& lsquare, double residual, double weight, std::span<const double> partials) {
    // Both factors of a product are rounded alike, so that the sums stay the exact normal equations of
    // slightly different rows, and positive definite however badly they are conditioned.
    const Quad weighted_residual = residual * weight;
    for (int i = 0; i < lsquare.n_params; ++i) {
        const Quad weighted = partials[i] * weight;
        const std::span<Quad> row = lsquare.normal[i];
        lsquare.right_side[i] += weighted * weighted_residual;
        for (int k = 0; k <= i; ++k)
            row[k] += weighted * (partials[k] * weight);
        // Enlarges the diagonal by the factor 1 + `damping_lambda`, which shortens the
        // corrections. The covariance and the normal matrix include it too.
        if (damping_lambda != 0)
            row[i] += square(weighted) * damping_lambda;
    }
    ++lsquare.n_obs;
}

LsquareStatus lsquare_solve(const Lsquare& lsquare, std::span<double> corrections) {
    if (lsquare.n_obs < lsquare.n_params)
        return kLsquareTooFewRows;
    const std::optional<QuadMatrix> inverse = quad_matrix_invert(full_normal_matrix(lsquare));
    if (!inverse)
        return kLsquareSingular;
    // Collected apart, so that `corrections` is unchanged when a value turns out not to be finite.
    std::vector<double> solution;
    for (int i = 0; i < lsquare.n_params; ++i) {
        Quad sum = 0;
        for (int k = 0; k < lsquare.n_params; ++k)
            sum += (*inverse)[k][i] * lsquare.right_side[k];
        solution.push_back(static_cast<double>(sum));
        if (!std::isfinite(solution.back()))
            return kLsquareSingular;
    }
    std::copy(solution.begin(), solution.end(), corrections.begin());
    return kLsquareSolved;
}

std::optional<SquareMatrix> lsquare_covariance(const Lsquare& lsquare) {
    if (lsquare.n_obs < lsquare.n_params)
        return std::nullopt;
    const std::optional<QuadMatrix> inverse = quad_matrix_invert(full_normal_matrix(lsquare));
    return inverse ? std::optional(rounded_to_double(*inverse)) : std::nullopt;
}

SquareMatrix lsquare_normal_matrix(const Lsquare& lsquare) {
    return rounded_to_double(full_normal_matrix(lsquare));
}

std::optional<QuadMatrix> quad_matrix_invert(const QuadMatrix& matrix) {
    QuadMatrix triangle = matrix;
    QuadMatrix inverse = QuadMatrix::identity(matrix.size());
    if (!quad_matrix_eliminate(triangle, inverse))
        return std::nullopt;
    back_substitute(triangle, inverse);
    // One Newton step against the original matrix, which roughly squares the relative error left
    // by the elimination. For the number 4 with the inverse 0.26 it gives 0.26 - 0.26 * 0.04 =
    // 0.2496, much nearer to 0.25.
    return inverse - inverse * (matrix * inverse - QuadMatrix::identity(matrix.size()));
}

}  // namespace zelvanor
