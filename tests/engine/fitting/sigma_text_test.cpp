/*
 * Checks the text in which uncertainties are shown and the statistics behind it. Single sigmas are
 * formatted to a padded width or cut to a few digits; element_stats_sigmas derives the scatter
 * from a set of orbits; write_sigmas_block turns such a vector into the block of lines, adds the
 * sigmas that follow from the semimajor axis and returns the uncertainty parameter. The
 * FULL_SIGMAS setting overrides the usual number of digits.
 */
#include "engine/fitting/sigma_text.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/fitting/element_stats.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"

namespace zelvanor {
namespace {

TEST(SigmaText, FollowsTheSettingAndSurvivesAnyValue) {
    const struct {
        const char* digits;
        double value;
        const char* text;
    } cases[] = {{"", 0.000123, "  0.000123"},
                 {"", 12345.6, "     12345"},
                 {"", 3.2e7, "    3.2e+7"},
                 {"", -1.234e-5, "  -1.23e-5"},
                 {"", 1e-100, "    1e-100"},
                 {"", NAN, "NaN"},
                 {"5", 1. / 3, "     0.33333"},
                 {"-4", 0.26, "     0.3"},
                 {"99", 1e21, "    1000000000000000000000"}};
    for (const auto& c : cases) {
        set_setting("FULL_SIGMAS", c.digits);
        EXPECT_EQ(format_sigma_padded(c.value), c.text);
    }
}

TEST(SigmaText, RoundingKeepsTheMagnitude) {
    // Digits are dropped, not rounded: 7.5 becomes 7. Numbers that begin with 12 or 51 keep two
    // digits, those with 71 or 75 only one, and zeros hold the places before the decimal point.
    const char* const cases[][2] = {{"12345.678000", "12000"}, {"512.300000", "510"}, {"0.123456", "0.12"},
                                    {"0.0071", "0.007"},       {"7.5", "7"},          {"12345", "12000"}};
    for (const auto& c : cases)
        EXPECT_EQ(round_sigma_text(c[0]), c[1]);
}

TEST(ElementStats, ScatterIsTakenAcrossTheZeroOfAnAngle) {
    ElementStats stats;
    for (const double node : {1., 359.})
        accumulate_element_stats(stats, {.perih_time = kJ2000 + node,
                                         .q = 1,
                                         .ecc = 0.5,
                                         .asc_node = node * kRadiansPerDegree,
                                         .major_axis = 2});
    const StatsVector sigmas = element_stats_sigmas(stats);
    // The nodes lie 1 degree either side of their mean at 0, so the scatter is 1 degree and not
    // 179.
    EXPECT_NEAR(sigmas[kStatAscendingNode], 1, 1e-12);
    // A time doesn't wrap round: the deviations from day 180 are 179 both ways. The sum is divided
    // by the number of orbits, 2, and not by one less.
    EXPECT_EQ(sigmas[kStatPerihelionTime], 179);
    EXPECT_EQ(sigmas[kStatEccentricity], 0);
}

TEST(ElementStats, TheBlockHasTheLayoutThatItsReadersExpect) {
    // The lines after sigma_H are derived for a = 4 AU. The sigma of a is 16 x 1e-6 = 1.6e-5 AU;
    // the period is 8 years, and its sigma 1.5 x 8 x 1.6e-5 / 4 = 4.8e-5 years.
    const StatsVector sigmas = {0.5, 1e-5, 2e-6, 0.25, 1e-6, 0.00123456, 1e-9, 12.345, 0.7, 0, 0.01};
    std::string block;
    // By the Minor Planet Center's formula the runoff is (0.5 x 0.5 + 10 / 8 x 0.01753) x 3 x 3548.2 / 8.
    EXPECT_NEAR(write_sigmas_block(block, sigmas, 4, 0.5, 0), 1 + std::log(361.80) / 1.49, 1e-3);
    EXPECT_EQ(block,
              "Planet orbiting: 0\nSigmas:\n"
              "sigma_Tp          0.5 days\n"
              "sigma_e          1e-5 \n"
              "sigma_q          2e-6 AU (299 km)\n"
              "sigma_Q          0.25 AU (3.74e+7 km)\n"
              "sigma_1/a        1e-6 1/AU\n"
              "sigma_i        0.0012 deg\n"
              "sigma_M          1e-9 deg\n"
              "sigma_omega        12 deg\n"
              "sigma_Omega       0.7 deg\n"
              "sigma_MOID          0 AU (0 km)\n"
              "sigma_H          0.01 mag\n"
              "sigma_n:      7.39e-7\n"
              "sigma_a:       1.6e-5 AU (      2393 km)\n"
              "sigma_P:       0.0175 days\n"
              "sigma_Py:     4.8e-5 years\n"
              "U=5.0\n");

    block.clear();
    // A hyperbolic orbit has no period, so the block stops after sigma_H and there is no
    // uncertainty parameter.
    EXPECT_EQ(write_sigmas_block(block, sigmas, -4, 1.5, 0), kUncertaintyNotComputable);
    EXPECT_THAT(block, testing::EndsWith(" mag\n"));
}

}  // namespace
}  // namespace zelvanor
