#include "lib/orbits/minimizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvanor {
namespace {

MinimizerState minimize(double (*f)(double)) {
    MinimizerState state = minimizer_init({-1, f(-1)}, {0.5, f(0.5)}, {3, f(3)});
    state.xtol = 1e-7;
    for (double x = minimizer_next_x(state); state.method != MinimizerMethod::kDone;
         x = minimizer_next_x(state)) {
        EXPECT_TRUE(x >= -1 && x <= 3) << x;
        minimizer_add_point(state, f(x));
    }
    return state;
}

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

TEST(Minimizer, EndsWhenThereIsNoMinimumToFind) {
    EXPECT_LT(minimize([](double) { return 1.; }).count, 10);
    EXPECT_LT(minimize([](double) -> double { return NAN; }).count, 100);
}

TEST(Minimizer, ParabolaPassesThroughItsPoints) {
    const ParabolaCoefficients fit = parabola_through_three_points({1, 4}, {-2, 19}, {3, 14});
    EXPECT_DOUBLE_EQ(fit.a, 2);
    EXPECT_DOUBLE_EQ(fit.b, -3);
    EXPECT_DOUBLE_EQ(fit.c, 5);
}

}  // namespace
}  // namespace zelvanor
