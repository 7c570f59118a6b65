#pragma once
/// Real roots of polynomials of low degree.

#include <optional>
#include <span>
#include <vector>

namespace zelvanor {

/// The real roots in ascending order, to 1e-10; coefficients run from the constant term up. A root at which
/// the sign does not change is missed, unless it is 0. Coefficients that are no numbers give none.
std::vector<double> polynomial_real_roots(std::span<const double> coefficients);

struct QuadraticRoots {
    double minus = 0;  ///< (-b - sqrt(b^2 - 4ac)) / 2a
    double plus = 0;   ///< (-b + sqrt(b^2 - 4ac)) / 2a
};

/// The roots of a x^2 + b x + c; nothing when they are not real or `a` is 0.
std::optional<QuadraticRoots> solve_quadratic(double a, double b, double c);

}  // namespace zelvanor
