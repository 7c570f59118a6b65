#pragma once
/// The downhill simplex of Nelder and Mead, with the coefficients that Gao and Han (2012, Comput. Optim.
/// Appl. 51, 259) adapt to the dimension.

#include <functional>
#include <span>
#include <vector>

namespace zelvanor {

/// The score of a point; lower is better.
using SimplexObjective = std::function<long double(std::span<const double> point)>;

/// A simplex of dimension n is n + 1 of these, each with n coordinates.
struct SimplexVertex {
    std::vector<double> point;
    long double value = 0;
};

/// Sets the value of every vertex.
void evaluate_simplex(std::span<SimplexVertex> simplex, const SimplexObjective& objective);

/// Best first; equal values keep their order.
void sort_simplex_vertices(std::span<SimplexVertex> simplex);

/// One step, after which the vertices are sorted. Returns the number of evaluations: 1 for a reflection,
/// 2 for an expansion or a contraction, n + 2 for a shrink.
int simplex_iteration(std::span<SimplexVertex> simplex, const SimplexObjective& objective);

}  // namespace zelvanor
