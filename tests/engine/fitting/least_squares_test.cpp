/*
 * Checks the least-squares solver and the Jacobi eigenvalue routine on problems whose answers can
 * be worked out by hand. Rows of residual, weight and partials are accumulated into an Lsquare,
 * which is then solved for the corrections or asked for its covariance. Solving also reads the
 * global damping_lambda, so a value set there changes the solutions that come after it.
 */
#include "engine/fitting/least_squares.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/fitting/jacobi_eigen.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;

// Each row holds a residual, its weight and the partials by the two unknowns, so last(2) passes on
// just the partials.
Lsquare system_of(std::initializer_list<std::array<double, 4>> residual_weight_partials) {
    Lsquare lsquare = lsquare_create(2);
    for (const auto& row : residual_weight_partials)
        lsquare_accumulate(lsquare, row[0], row[1], std::span(row).last(2));
    return lsquare;
}

/// The powers of x from 100 to 120 are so nearly dependent that the normal matrix has a condition number
/// of about 1e20 even after scaling. Every figure that goes in is exact in a double.
TEST(LeastSquares, RecoversAPolynomialThatDoublesWouldLose) {
    constexpr int kTerms = 7;
    Lsquare lsquare = lsquare_create(kTerms);
    for (int x = 100; x <= 120; ++x) {
        std::array<double, kTerms> powers;
        double value = 0;
        for (int k = 0; k < kTerms; ++k) {
            powers[k] = std::pow(x, k);
            value += (k - 2) * powers[k];
        }
        lsquare_accumulate(lsquare, value, x % 2 == 0 ? 1 : 0.25, powers);
    }
    std::array<double, kTerms> solution;
    ASSERT_EQ(lsquare_solve(lsquare, solution), kLsquareSolved);
    // The scale loosens the tolerance for the low powers: the constant may be off by 1, the
    // coefficient of x^6 by only 1e-12.
    for (int k = 0; k < kTerms; ++k)  // each term, as a share of the polynomial's value
        EXPECT_NEAR(solution[k] * std::pow(100, k - 6), (k - 2) * std::pow(100, k - 6), 1e-12) << k;
}

TEST(LeastSquares, WeightsAndDampingEnterTheCovariance) {
    // Weights count squared: the first unknown is (1 x 1 + 4 x 6) / (1 + 4) = 5 with variance 1/5,
    // the second 1.5 / 0.25 = 6.
    const Lsquare lsquare = system_of({{1, 1, 1, 0}, {6, 2, 1, 0}, {3, 1, 0, 0.5}});
    std::array<double, 2> solution;
    lsquare_solve(lsquare, solution);
    EXPECT_THAT(solution, ElementsAre(5, 6));
    EXPECT_EQ((*lsquare_covariance(lsquare))[0][0], 0.2);

    // Damping multiplies the diagonal of the normal matrix by 1 + lambda, here 2, which gives 25 /
    // 10 and 1.5 / 0.5.
    damping_lambda = 1;
    lsquare_solve(system_of({{1, 1, 1, 0}, {6, 2, 1, 0}, {3, 1, 0, 0.5}}), solution);
    EXPECT_THAT(solution, ElementsAre(2.5, 3));
}

TEST(LeastSquares, AFailureLeavesTheCorrectionsAlone) {
    std::array<double, 2> solution = {7, 7};
    EXPECT_EQ(lsquare_solve(system_of({{1, 1, 1, 2}}), solution), kLsquareTooFewRows);
    EXPECT_EQ(lsquare_solve(system_of({{1, 1, 1, 0}, {2, 1, 3, 0}}), solution), kLsquareSingular);
    // A NaN partial or an infinite residual is reported as a singular system, so that it can't
    // spread into the corrections.
    EXPECT_EQ(lsquare_solve(system_of({{1, 1, 1, NAN}, {2, 1, 3, 1}}), solution), kLsquareSingular);
    EXPECT_EQ(lsquare_solve(system_of({{INFINITY, 1, 1, 0}, {2, 1, 3, 1}}), solution), kLsquareSingular);
    EXPECT_THAT(solution, ElementsAre(7, 7));
}

TEST(JacobiEigen, FindsTheModesOfAString) {
    constexpr int kSize = 9;
    SquareMatrix matrix = SquareMatrix::identity(kSize) * 2;
    for (int i = 1; i < kSize; ++i)
        matrix[i][i - 1] = matrix[i - 1][i] = -1;
    const Eigensystem eigen = jacobi_eigen(matrix);
    // The eigenvectors are the rows of eigen.vectors, hence the product from the left. The
    // overlaps show that they are orthonormal.
    const SquareMatrix images = eigen.vectors * matrix, overlaps = eigen.vectors * eigen.vectors.transposed();
    for (int k = 0; k < kSize; ++k) {
        // Eigenvalues come in ascending order, from 2 - 2 cos(18 degrees) = 0.098 upwards.
        EXPECT_NEAR(eigen.values[k], 2 - 2 * std::cos((k + 1) * M_PI / (kSize + 1)), 1e-14);
        for (int i = 0; i < kSize; ++i) {
            EXPECT_NEAR(images[k][i], eigen.values[k] * eigen.vectors[k][i], 1e-14);
            EXPECT_NEAR(overlaps[k][i], k == i ? 1 : 0, 1e-14);
        }
    }
}

TEST(JacobiEigen, KeepsASmallEigenvalueBesideAHugeOne) {
    SquareMatrix matrix(2);
    matrix[0][0] = 1e40;
    matrix[0][1] = matrix[1][0] = 0.6e20;
    matrix[1][1] = 1;
    // The small eigenvalue is 1 - (0.6e20)^2 / 1e40 = 0.64. Rounding errors in proportion to the
    // large one would swamp it.
    EXPECT_NEAR(jacobi_eigen(matrix).values[0], 0.64, 1e-15);
}

}  // namespace
}  // namespace zelvanor
