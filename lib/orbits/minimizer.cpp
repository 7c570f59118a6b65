/*
 * Runs a one-variable minimisation step by step, with all progress kept in a MinimizerState that
 * the caller owns. minimizer_init sorts three samples and sets the bracket, minimizer_next_x
 * either ends the search or proposes an abscissa, and minimizer_add_point takes the value found
 * there. The last two must alternate, because a value is credited to the latest `next_x` and
 * `method`. Proposals come from a fitted curve, or from a golden-section step when the fit is
 * unusable or the search drags on.
 */
#include "lib/orbits/minimizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace zelvanor {
namespace {

constexpr int kStartingPoints = 3;
constexpr int kSlowSearchCount = 30;  // past this many points, every other step is a golden one
constexpr int kMaxPoints = 500;
constexpr double kLeastStepFraction = 0.9;  // of xtol

void order_by_value(MinimizerState& state, int first, int second) {
    if (state.f[first] > state.f[second]) {
        std::swap(state.f[first], state.f[second]);
        std::swap(state.x[first], state.x[second]);
    }
}

// The bracket test is strict, so an `xtol` of 0 switches it off, while an `ftol` of 0 still
// accepts four equal values. Comparisons with NaN are false, which leaves the point limit to end
// such a search.
bool has_converged(const MinimizerState& state) {
    const bool values_agree = state.count >= 4 && state.ftol >= state.f[3] - state.f[0];
    const bool bracket_is_tight =
        state.xtol > state.xmax - state.x[0] && state.xtol > state.x[0] - state.xmin;
    return values_agree || bracket_is_tight || state.count >= kMaxPoints;
}

/// The signed distance from the best point to the farther end of the bracket.
double wider_side(const MinimizerState& state) {
    const double right = state.xmax - state.x[0];
    const double left = state.x[0] - state.xmin;
    return right > left ? right : -left;
}

double parabola_vertex(const MinimizerState& state) {
    const ParabolaCoefficients fit = parabola_through_three_points(
        {state.x[0], state.f[0]}, {state.x[1], state.f[1]}, {state.x[2], state.f[2]});
    return -fit.b / (2 * fit.a);
}

/// The nearer turning point of the cubic through the four best points; NaN when it has none.
double cubic_turning_point(const MinimizerState& state) {
    // f(x0 + s) = f0 + linear s + quadratic s^2 + cubic s^3, from divided differences.
    const double s1 = state.x[1] - state.x[0];
    const double s2 = state.x[2] - state.x[0];
    const double s3 = state.x[3] - state.x[0];
    const double slope1 = (state.f[1] - state.f[0]) / s1;
    const double curve2 = (slope1 - (state.f[2] - state.f[0]) / s2) / (s1 - s2);
    const double curve3 = (slope1 - (state.f[3] - state.f[0]) / s3) / (s1 - s3);
    const double cubic = (curve2 - curve3) / (s2 - s3);
    const double quadratic = curve2 - cubic * (s2 + s1);
    const double linear = slope1 - s1 * (quadratic + s1 * cubic);
    const double root = std::sqrt(quadratic * quadratic - 3 * cubic * linear);
    // Solves linear + 2 quadratic s + 3 cubic s^2 = 0. Giving the root the sign of `quadratic`
    // avoids cancellation and still works when `cubic` is 0: linear -4 and quadratic 2 give s = 4
    // / (2 + 2) = 1.
    return state.x[0] - linear / (quadratic < 0 ? quadratic - root : quadratic + root);
}

/// Keeps a proposal a useful distance from the best point and the bracket's ends. Nothing when it
/// is outside the bracket or not a number.
std::optional<double> safeguarded(const MinimizerState& state, double x) {
    const double best = state.x[0];
    // With the best point at 5, an `xtol` of 0.1 and a bracket from 4 to 5.5, a proposal of 5.02
    // is too close and becomes 4.91, on the wider side.
    const double least_step = kLeastStepFraction * state.xtol;
    if (std::fabs(x - best) < least_step)
        return best + std::copysign(least_step, wider_side(state));
    if (!(x >= state.xmin && x <= state.xmax))
        return std::nullopt;
    return x < best ? std::max(x, state.xmin + least_step) : std::min(x, state.xmax - least_step);
}

// Must run before insert_point, as it needs the old best. With a bracket from 0 to 4, the best at
// 2 and a new point at 1, a better value leaves 0 to 2, a worse one 1 to 4.
void narrow_bracket(MinimizerState& state, bool is_better) {
    const double best = state.x[0];
    if (is_better)
        (best > state.next_x ? state.xmax : state.xmin) = best;
    else
        (best > state.next_x ? state.xmin : state.xmax) = state.next_x;
}

/// The new point goes before points of equal value.
void insert_point(MinimizerState& state, double f) {
    // Before the first added point, slot 3 holds no sample and must stay out of the comparisons.
    int slot = state.count == 0 ? kStartingPoints : kStartingPoints + 1;
    for (; slot > 0 && state.f[slot - 1] >= f; --slot) {
        state.x[slot] = state.x[slot - 1];
        state.f[slot] = state.f[slot - 1];
    }
    state.x[slot] = state.next_x;
    state.f[slot] = f;
    ++state.count;
}

}  // namespace

MinimizerState minimizer_init(FunctionSample a, FunctionSample b, FunctionSample c) {
    MinimizerState state;
    state.x = {a.x, b.x, c.x};
    state.f = {a.f, b.f, c.f};
    order_by_value(state, 1, 2);
    order_by_value(state, 0, 1);
    order_by_value(state, 1, 2);
    state.xmin = std::min({a.x, b.x, c.x});
    state.xmax = std::max({a.x, b.x, c.x});
    return state;
}

double minimizer_next_x(MinimizerState& state) {
    if (has_converged(state)) {
        state.method = MinimizerMethod::kDone;
        return state.next_x = state.x[0];
    }
    state.prev_step = std::exchange(state.last_step, state.xmax - state.xmin);
    const bool is_first = state.count == 0;
    const std::optional<double> fitted =
        safeguarded(state, is_first ? parabola_vertex(state) : cubic_turning_point(state));
    if (!fitted || (state.count > kSlowSearchCount && state.count % 2 == 1)) {
        state.method = MinimizerMethod::kGoldenSection;
        return state.next_x = state.x[0] + (1 - state.golden) * wider_side(state);
    }
    state.method = is_first ? MinimizerMethod::kParabola : MinimizerMethod::kCubic;
    return state.next_x = *fitted;
}

bool minimizer_add_point(MinimizerState& state, double f) {
    // A tie counts as better because insert_point puts it first; otherwise the best point would
    // become an end of the bracket.
    const bool is_better = f <= state.f[0];
    narrow_bracket(state, is_better);
    // From 0.618, a success gives 0.809, so the next golden step covers 0.191 of the wider side
    // instead of 0.382; failures bring the fraction back toward 0.618.
    if (state.method == MinimizerMethod::kGoldenSection)
        state.golden = (state.golden + (is_better ? 1 : kGoldenSectionFraction)) / 2;
    insert_point(state, f);
    return has_converged(state);
}

ParabolaCoefficients parabola_through_three_points(FunctionSample p0, FunctionSample p1, FunctionSample p2) {
    // The samples (0, 1), (1, 0) and (2, 3) give a slope of -1, then a = 2, b = -3 and c = 1.
    const double slope = (p0.f - p1.f) / (p0.x - p1.x);
    const double a = ((p2.f - p1.f) / (p2.x - p1.x) - slope) / (p2.x - p0.x);
    const double b = slope - a * (p1.x + p0.x);
    return {a, b, p0.f - p0.x * (b + a * p0.x)};
}

}  // namespace zelvanor
