/*
 * Drives a one-dimensional minimizer that never calls the function itself. It starts from three
 * samples; minimizer_next_x then proposes a point and sets the method, and the caller passes the
 * function value to minimizer_add_point, until the method is kDone. The tests check the minimum
 * found, the number of points spent, and the choice between parabola and golden section behind
 * each step.
 */
#include "lib/orbits/minimizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvanor {
namespace {

MinimizerState minimize(double (*f)(double)) {
    MinimizerState state = minimizer_init({-1, f(-1)}, {0.5, f(0.5)}, {3, f(3)});
    state.xtol = 1e-7;
    // The method is meaningful only after minimizer_next_x has run, so x is fetched before each
    // test of it. The x that comes with kDone is not evaluated.
    for (double x = minimizer_next_x(state); state.method != MinimizerMethod::kDone;
         x = minimizer_next_x(state)) {
        EXPECT_TRUE(x >= -1 && x <= 3) << x;
        minimizer_add_point(state, f(x));
    }
    return state;
}

// The limits on points follow the shapes. A parabola is solved by its first fitted vertex, while
// the quartic is almost flat at its minimum and the square root has a cusp there, so fits help
// little.
TEST(Minimizer, FindsSmoothFlatAndSharpMinima) {
    const struct {
        double (*f)(double);
        double minimum;
        int most_points;
    } cases[] = {
        {[](double x) { return (x - 0.2) * (x - 0.2); }, 0.2, 4},
        {[](double x) { return std::exp(x) - 2 * x; }, std::log(2), 10},
        {[](double x) { return std::pow(x - 0.7, 4); }, 0.7, 100},
        {[](double x) { return std::sqrt(std::fabs(x - 0.3)); }, 0.3, 100},
    };
    for (const auto& c : cases) {
        const MinimizerState state = minimize(c.f);
        EXPECT_NEAR(state.x[0], c.minimum, 1e-7);
        EXPECT_LE(state.count, c.most_points) << c.minimum;
    }
}

// Equal values leave a fitted parabola without a vertex, and NaN defeats every comparison. The
// loop in minimize ends only on kDone, so the search must give up by itself.
TEST(Minimizer, EndsWhenThereIsNoMinimumToFind) {
    EXPECT_LT(minimize([](double) { return 1.; }).count, 10);
    EXPECT_LT(minimize([](double) -> double { return NAN; }).count, 100);
}

// In the second case the vertex 1.5 is only 0.5 from the best point, 1, which is closer than xtol
// = 1 allows, so the step goes to 1.9. Its samples are also given out of order.
TEST(Minimizer, FirstStepIsTheParabolaKeptInsideTheBracketAndAwayFromTheBest) {
    const struct {
        FunctionSample a, b, c;
        double xtol;
        double next_x;
        MinimizerMethod method;
    } cases[] = {
        {{0, 2.25}, {1, 0.25}, {3, 2.25}, 0, 1.5, MinimizerMethod::kParabola},  // (x - 1.5)^2
        {{3, 2.25}, {0, 2.25}, {1, 0.25}, 1, 1.9, MinimizerMethod::kParabola},  // 0.9 from the best point
        // x (x + 1) / 2 has its vertex at -0.5, outside: a golden step into the wider side
        {{0, 0}, {1, 1}, {2, 3}, 0, 2 * (1 - 0.6180339887498949), MinimizerMethod::kGoldenSection},
    };
    for (const auto& c : cases) {
        MinimizerState state = minimizer_init(c.a, c.b, c.c);
        state.xtol = c.xtol;
        EXPECT_NEAR(minimizer_next_x(state), c.next_x, 1e-15) << c.next_x;
        EXPECT_EQ(state.method, c.method) << c.next_x;
    }
}

TEST(Minimizer, GoldenStepsAdaptAndTakeOverASlowSearch) {
    MinimizerState state = minimizer_init({0, 0}, {1, 1}, {2, 3});
    minimizer_next_x(state);
    minimizer_add_point(state, -1);  // better: halfway toward 1
    // The value -1 beats the best so far, 0, so the ratio goes from 0.618 to 0.809.
    EXPECT_DOUBLE_EQ(state.golden, (0.6180339887498949 + 1) / 2);
    EXPECT_EQ(state.x[0], state.next_x);

    const double best_x = state.x[0];
    for (int added = 1; added < 40; ++added) {
        minimizer_next_x(state);
        const bool is_golden = state.method == MinimizerMethod::kGoldenSection;
        // Past 30 points, every odd count must be a golden step, so poor parabolas cannot hold up
        // the search indefinitely.
        if (state.count > 30 && state.count % 2 == 1) {
            EXPECT_TRUE(is_golden) << state.count;
        }
        const double golden = state.golden;
        minimizer_add_point(state, added);  // always worse: halfway back toward 0.618
        // Only a golden step changes the ratio: the first worse one takes 0.809 to about 0.714. A
        // parabola step leaves it alone.
        EXPECT_DOUBLE_EQ(state.golden, is_golden ? (golden + 0.6180339887498949) / 2 : golden);
    }
    EXPECT_EQ(state.x[0], best_x);
}

// The samples lie on 2x² - 3x + 5; for example x = -2 gives 8 + 6 + 5 = 19. They are not sorted by
// x.
TEST(Minimizer, ParabolaPassesThroughItsPoints) {
    const ParabolaCoefficients fit = parabola_through_three_points({1, 4}, {-2, 19}, {3, 14});
    EXPECT_DOUBLE_EQ(fit.a, 2);
    EXPECT_DOUBLE_EQ(fit.b, -3);
    EXPECT_DOUBLE_EQ(fit.c, 5);
}

}  // namespace
}  // namespace zelvanor
