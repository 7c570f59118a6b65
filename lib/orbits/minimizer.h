#pragma once
/// A minimiser for a function of one variable, driven step by step by its caller:
///
///     MinimizerState search = minimizer_init(left, lowest, right);
///     search.xtol = 1e-8;
///     for (double x = minimizer_next_x(search); search.method != MinimizerMethod::kDone;
///          x = minimizer_next_x(search))
///         minimizer_add_point(search, f(x));
///
/// It fits a parabola and then cubics through the best points, keeps a bracket around the
/// minimum, and falls back on golden-section steps.

#include <array>
#include <cstdint>

namespace zelvanor {

/// A function's value `f` at `x`.
struct FunctionSample {
    double x = 0;
    double f = 0;
};

/// How the last abscissa was chosen.
enum class MinimizerMethod : std::int32_t {
    kNotStarted = -1,
    kDone = 0,
    kGoldenSection = 1,
    kCubic = 2,
    kParabola = 4,
};

inline constexpr double kGoldenSectionFraction = 0.6180339887498949;

struct MinimizerState {
    std::array<double, 5> x{};  ///< abscissae of the best points, the best first
    std::array<double, 5> f{};  ///< their values, ascending
    double xmin = 0;            ///< the bracket
    double xmax = 0;
    double next_x = 0;  ///< the abscissa last proposed
    double golden = kGoldenSectionFraction;
    double xtol = 0;       ///< done when both ends of the bracket are this close to the best point
    double ftol = 0;       ///< done when the four best values differ by no more than this
    double last_step = 0;  ///< bracket widths at the last two proposals
    double prev_step = 0;
    MinimizerMethod method = MinimizerMethod::kNotStarted;
    std::int32_t count = 0;  ///< points added since the start
};

/// Starts a search from three points, in any order, whose middle one is the lowest.
/// The caller then sets `xtol`, `ftol` or both.
MinimizerState minimizer_init(FunctionSample a, FunctionSample b, FunctionSample c);

/// The abscissa to evaluate next; the best one found when it sets `method` to kDone. A search
/// that cannot meet its tolerances (values that are NaN, say) is done after 500 points.
double minimizer_next_x(MinimizerState& state);

/// Takes the function's value at `next_x`. Returns true when the search has converged.
bool minimizer_add_point(MinimizerState& state, double f);

/// y = a x^2 + b x + c.
struct ParabolaCoefficients {
    double a = 0;
    double b = 0;
    double c = 0;
};

/// The parabola through three points with distinct abscissae.
ParabolaCoefficients parabola_through_three_points(FunctionSample p0, FunctionSample p1, FunctionSample p2);

}  // namespace zelvanor
