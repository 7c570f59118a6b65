/*
 * Checks how a text of wanted elements turns into residuals for the fit, each scaled by a factor
 * that belongs to its key. Every case uses one orbit with round elements, so the expected numbers
 * can be worked out by hand.
 */
#include "engine/fitting/constraints.h"

#include <gmock/gmock.h>

#include "engine/fitting/magnitude_law.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

/// a = 4 AU and a period of 8 years, at perihelion on 2020 January 1, with the perihelion at the node.
std::vector<double> residuals_of(std::string_view text) {
    // This gives Q = 7 AU, and a residual for q or Q is relative: Q=14 yields (7 / 14 - 1) · 1e5 =
    // -5e4.
    OrbitVector orbit = sample_orbit(
        {.q = 1, .ecc = 0.75, .incl = 1, .asc_node = 350, .arg_per = 0, .days_from_perihelion = 0});
    orbit[6] = 3e-10;
    orbit[7] = 1e-10;
    return evaluate_orbit_constraints(orbit, kSun, text, kSampleEpoch);
}

// a, P and n compare reciprocals of the semimajor axis: a=2 gives (1/4 - 1/2) · 1e5 = -2.5e4.
// Angles wrap to the nearest turn: b=1 gives 350 - 1 = 349, taken as -11, times 100. An e=0 yields
// two residuals instead of one.
TEST(Constraints, EachKeyMeasuresItsElement) {
    const struct {
        const char* text;
        std::vector<double> residuals;
    } cases[] = {
        {"e=0.7,b=349,l=2", {5e7, 100, -200}},
        {"q=0.5,Q=14,a=2", {1e5, -5e4, -2.5e4}},
        {"q=74798935.35km,q=74798935.35k", {1e5, 1e5}},
        {"P=1,P=365.25d,P=8766h,P=525960m,n=0.985626283368", {-7.5e4, -7.5e4, -7.5e4, -7.5e4, -7.5e4}},
        {"i=359,O=-11,o=3,b=1", {2e5, 1e5, -3e5, -1100}},
        {"Tp=2020 Jan 2.0,T=2458848.5", {1e10, -1e10}},
        {"e=0,e=0,e=0", {0, -3e9, 0, -3e9, 0, -3e9}},
        {"A1=1e-10,A2=0,A3=0", {2e5, 1e5}},  // the model has no A3
        {"R=2,x=1,i=0,Tp=soon,np=6,i=0", {1e5}},
        {"i=0,", {1e5}},
        {"", {}}};
    // Entries 6 and 7 of the orbit count as A1 and A2 only under a model that has them.
    set_force_model(kCometA1A2);
    for (const auto& c : cases) {
        const std::vector<double> residuals = residuals_of(c.text);
        ASSERT_EQ(residuals.size(), c.residuals.size()) << c.text;
        for (size_t i = 0; i < residuals.size(); ++i)
            EXPECT_NEAR(residuals[i], c.residuals[i], 1e-3 + 1e-8 * std::fabs(c.residuals[i])) << c.text;
    }
}

TEST(Constraints, SomeKeysNeedAModelAndSomeOnlySetASlope) {
    EXPECT_THAT(residuals_of("G=0.3,A=1,K=7.5"), testing::IsEmpty());
    EXPECT_EQ(asteroid_slope_g, 0.3);
    EXPECT_EQ(comet_slope_k, 7.5);
    // The same entry 6 is now read as this model's parameter, so A, ignored above, yields a
    // residual.
    set_force_model(kRadiationPressure);
    EXPECT_THAT(residuals_of("A=0"), testing::ElementsAre(testing::DoubleNear(0.3 * 1306.24123, 1e-4)));
}

}  // namespace
}  // namespace zelvanor
