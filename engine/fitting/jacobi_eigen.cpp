/*
 * Finds eigenvalues and eigenvectors by rotating away one off-diagonal element at a time until
 * those left are negligible. Each rotation is applied to a working copy and to the rows of a
 * matrix that starts as the identity, so these rows become the eigenvectors, and the two are
 * sorted together at the end.
 */
#include "engine/fitting/jacobi_eigen.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvanor {
namespace {

/// Several times what convergence takes: the bound only guards against values that are not finite.
constexpr int kMaxRotationsPerElement = 100;

// `p` is less than `q`, so `a[q][p]` lies in the lower triangle.
struct Plane {
    int p;
    int q;
};

/// The largest off-diagonal element that still matters beside its two diagonal ones.
std::optional<Plane> next_rotation_plane(const SquareMatrix& a) {
    constexpr double kNegligible = 1e-19;
    std::optional<Plane> plane;
    double largest = 0;
    for (int q = 1; q < a.size(); ++q)
        for (int p = 0; p < q; ++p) {
            const double size = std::fabs(a[q][p]);
            // Measuring against the smaller diagonal element protects small eigenvalues: beside 1
            // and 1e-10 the threshold is 1e-29. A zero element is not chosen, so `annihilate` can
            // divide by it.
            if (size > largest && size > kNegligible * std::min(std::fabs(a[p][p]), std::fabs(a[q][q]))) {
                largest = size;
                plane = {p, q};
            }
        }
    return plane;
}

/// Makes the element in a plane zero, in Rutishauser's form of the rotation, which loses least to rounding.
void annihilate(SquareMatrix& a, SquareMatrix& vectors, Plane plane) {
    const int p = plane.p, q = plane.q;
    // For the rows (2, 1) and (1, 2), theta is 0 and the tangent -1, so the diagonal becomes 3 and
    // 1. The tangent is at most 1 in size, which keeps the turn within 45 degrees.
    const double theta = (a[q][q] - a[p][p]) / (2 * a[q][p]);
    const double tangent = (theta > 0 ? 1 : -1) / (std::fabs(theta) + std::hypot(theta, 1.));
    const double cosine = 1 / std::hypot(tangent, 1.), sine = tangent * cosine, tau = sine / (1 + cosine);
    const auto rotate = [&](double& g, double& h) {
        const double old_g = g;
        g -= sine * (h + g * tau);
        h += sine * (old_g - h * tau);
    };

    // The diagonal needs the element before it is set to zero.
    a[p][p] -= tangent * a[q][p];
    a[q][q] += tangent * a[q][p];
    a[p][q] = a[q][p] = 0;
    for (int k = 0; k < a.size(); ++k) {
        rotate(vectors[p][k], vectors[q][k]);
        if (k == p || k == q)
            continue;
        rotate(a[p][k], a[q][k]);
        // Copying into the columns keeps the matrix symmetric for the next rotation.
        a[k][p] = a[p][k];
        a[k][q] = a[q][k];
    }
}

// A selection sort in which each eigenvector row moves with its value.
void sort_ascending(Eigensystem& system) {
    std::vector<double>& values = system.values;
    for (int i = 0; i < system.vectors.size(); ++i) {
        const auto least =
            static_cast<int>(std::min_element(values.begin() + i, values.end()) - values.begin());
        std::swap(values[i], values[least]);
        system.vectors.swap_rows(i, least);
    }
}

}  // namespace

Eigensystem jacobi_eigen(const SquareMatrix& matrix) {
    const int n = matrix.size();
    SquareMatrix a = matrix;
    Eigensystem system{.vectors = SquareMatrix::identity(n)};
    // For six parameters the bound is 3600 rotations; if it runs out, the diagonal is used as it
    // stands.
    for (int rotations_left = kMaxRotationsPerElement * n * n; rotations_left > 0; --rotations_left) {
        const std::optional<Plane> plane = next_rotation_plane(a);
        if (!plane)
            break;
        annihilate(a, system.vectors, *plane);
    }
    for (int i = 0; i < n; ++i)
        system.values.push_back(a[i][i]);
    sort_ascending(system);
    return system;
}

}  // namespace zelvanor
