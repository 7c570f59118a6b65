#include "engine/initial/polynomial_roots.h"

#include <algorithm>
#include <cmath>

#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

using Polynomial = std::span<const long double>;

constexpr long double kRootTolerance = 1e-10L;
/// After these, every second step bisects, which guarantees progress.
constexpr int kPureLaguerreSteps = 10;
/// Enough to halve any bracket down to the spacing of long doubles.
constexpr int kMaxRefinementSteps = 300;

struct PolynomialValue {
    long double value = 0;
    long double slope = 0;
    long double second_derivative = 0;
};

PolynomialValue evaluate(Polynomial polynomial, long double x) {
    PolynomialValue result;
    for (size_t i = polynomial.size(); i-- > 0;) {
        result.second_derivative = result.second_derivative * x + 2 * result.slope;
        result.slope = result.slope * x + result.value;
        result.value = result.value * x + polynomial[i];
    }
    return result;
}

/// The smaller of Cauchy's and Fujiwara's bounds on the size of the roots.
long double root_bound(Polynomial polynomial) {
    const size_t degree = polynomial.size() - 1;
    long double cauchy = 0;
    long double fujiwara = 0;
    for (size_t i = 0; i < degree; ++i) {
        const long double ratio = std::fabs(polynomial[i] / polynomial[degree]);
        cauchy = std::max(cauchy, ratio);
        fujiwara = std::max(fujiwara, std::pow(ratio, 1.L / (degree - i)));
    }
    return std::min(cauchy + 1, 2 * fujiwara);
}

/// Newton's step where Laguerre's would be complex. Not finite at a stationary point.
long double laguerre_step(const PolynomialValue& at, size_t degree) {
    const long double g = at.slope / at.value;
    const long double h = square(g) - at.second_derivative / at.value;
    const long double radicand = (degree - 1) * (degree * h - square(g));
    if (radicand < 0)
        return -1 / g;
    return -(degree / (g + std::copysign(std::sqrt(radicand), g)));
}

/// An interval whose ends give the polynomial opposite signs.
struct Bracket {
    long double low, high;
    long double low_value, high_value;

    void narrow(long double x, long double value) {
        const bool replaces_low = (value < 0) == (low_value < 0);
        (replaces_low ? low : high) = x;
        (replaces_low ? low_value : high_value) = value;
    }
};

long double refine_root(Polynomial polynomial, Bracket bracket) {
    if (bracket.low < 0 && bracket.high > 0 && polynomial[0] != 0)
        bracket.narrow(0, polynomial[0]);
    long double x = bracket.low + (bracket.high - bracket.low) * bracket.low_value /
                                      (bracket.low_value - bracket.high_value);
    for (int iteration = 1; iteration <= kMaxRefinementSteps; ++iteration) {
        const PolynomialValue at = evaluate(polynomial, x);
        if (at.value == 0)
            break;
        bracket.narrow(x, at.value);
        long double next = x + laguerre_step(at, polynomial.size() - 1);
        const bool must_bisect = iteration > kPureLaguerreSteps && iteration % 2 == 1;
        if (must_bisect || !(next >= bracket.low && next <= bracket.high))
            next = (bracket.low + bracket.high) / 2;
        const long double step = next - x;
        x = next;
        if (std::fabs(step) <= kRootTolerance)
            break;
    }
    return x;
}

std::vector<long double> real_roots(Polynomial polynomial);

/// The bounds and the stationary points, between which the polynomial is monotonic.
std::vector<long double> monotonic_stretches(Polynomial polynomial) {
    std::vector<long double> derivative;
    for (size_t i = 1; i < polynomial.size(); ++i)
        derivative.push_back(i * polynomial[i]);
    std::vector<long double> ends = real_roots(derivative);
    const long double bound = root_bound(polynomial);
    ends.insert(ends.begin(), -bound);
    ends.push_back(bound);
    return ends;
}

std::vector<long double> real_roots(Polynomial polynomial) {
    std::vector<long double> roots;
    for (; polynomial.size() > 2 && polynomial[0] == 0; polynomial = polynomial.subspan(1))
        roots.push_back(0);
    if (polynomial.size() == 2) {
        roots.push_back(-polynomial[0] / polynomial[1]);
    } else {
        const std::vector<long double> ends = monotonic_stretches(polynomial);
        for (size_t i = 1; i < ends.size(); ++i) {
            const Bracket bracket{ends[i - 1], ends[i], evaluate(polynomial, ends[i - 1]).value,
                                  evaluate(polynomial, ends[i]).value};
            if (bracket.low_value * bracket.high_value < 0)
                roots.push_back(refine_root(polynomial, bracket));
        }
    }
    std::erase_if(roots, [](long double root) { return !std::isfinite(root); });
    std::sort(roots.begin(), roots.end());
    return roots;
}

}  // namespace

std::vector<double> polynomial_real_roots(std::span<const double> coefficients) {
    std::vector<long double> polynomial(coefficients.begin(), coefficients.end());
    while (!polynomial.empty() && polynomial.back() == 0)
        polynomial.pop_back();
    const auto is_number = [](long double coefficient) { return std::isfinite(coefficient); };
    if (polynomial.size() < 2 || !std::all_of(polynomial.begin(), polynomial.end(), is_number))
        return {};
    const std::vector<long double> roots = real_roots(polynomial);
    return {roots.begin(), roots.end()};
}

std::optional<QuadraticRoots> solve_quadratic(double a, double b, double c) {
    const double discriminant = square(b) - 4 * a * c;
    if (!(discriminant >= 0) || a == 0)
        return std::nullopt;
    const double root = std::sqrt(discriminant);
    return QuadraticRoots{(-b - root) / (2 * a), (root - b) / (2 * a)};
}

}  // namespace zelvanor
