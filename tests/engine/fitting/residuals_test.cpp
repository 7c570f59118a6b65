/*
 * Checks how far observations lie from an orbit in units of their sigmas, and how much weight each
 * of them gets. Simulated observations are shifted by known amounts, so the residuals follow from
 * plane geometry. The weights depend on the global filtering settings: one group of them thins out
 * crowds in time, the other plays down large residuals.
 */
#include "engine/fitting/residuals.h"

#include <gtest/gtest.h>

#include "engine/fitting/observation_weights.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

ObservationRecord observation_off_by(double east, double north) {
    ObservationRecord obs = sample_observations(sample_orbit(), 2, 10).front();
    // Dividing by the cosine of the declination makes the shift a true arc on the sky rather than
    // a difference of right ascension.
    obs.ra += east * kRadiansPerArcsec / std::cos(obs.dec);
    obs.dec += north * kRadiansPerArcsec;
    return obs;
}

TEST(Residuals, AreMeasuredAlongTheAxesOfTheEllipse) {
    ObservationRecord obs = observation_off_by(3, 4);
    obs.flags = OBS_SIGMAS_AS_GIVEN;
    obs.posn_sigma_1 = 2;
    obs.posn_sigma_2 = 0.5;
    const struct {
        double tilt, first, second;
    } cases[] = {{0, 2, 6}, {kHalfPi, 1.5, -8}, {std::atan2(3, 4), 2.5, 0}};
    for (const auto& c : cases) {
        obs.posn_sigma_theta = c.tilt;
        const SigmaResiduals residuals = get_residuals_in_sigmas(obs);
        EXPECT_NEAR(residuals.first, c.first, 1e-3);
        EXPECT_NEAR(residuals.second, c.second, 1e-3);
    }
}

TEST(Residuals, AClockErrorOfOneSigmaCountsAsOneSigma) {
    ObservationRecord obs = observation_off_by(0, 0);
    obs.time_sigma = 0.5;
    const MotionDetails motion = compute_obs_motion(obs);
    // The rates are per minute and time_sigma is in days, so 720 minutes is exactly one sigma of
    // time.
    obs.ra += motion.ra_rate * 720 * kRadiansPerArcsec / std::cos(obs.dec);
    obs.dec += motion.dec_rate * 720 * kRadiansPerArcsec;
    EXPECT_NEAR(get_residuals_in_sigmas(obs).chi_squared(), 1, 0.05);
    obs.flags = OBS_SIGMAS_AS_GIVEN;
    // With the sigmas taken as given, the clock error no longer widens the ellipse and the same
    // shift becomes huge.
    EXPECT_GT(get_residuals_in_sigmas(obs).chi_squared(), 1e4);
}

TEST(Residuals, RmsIsPerCoordinateOverWhatIsIncluded) {
    std::vector observations = {observation_off_by(3, 4), observation_off_by(0, 0),
                                observation_off_by(99, 0)};
    observations[2].is_included = false;
    // Two included observations have four coordinates: sqrt((9 + 16) / 4) = 2.5. The weighted
    // value of 5 corresponds to sigmas of 0.5 arcseconds.
    EXPECT_NEAR(rms_of_residuals(observations), 2.5, 1e-4);
    EXPECT_NEAR(weighted_rms_of_residuals(observations), 5, 1e-2);
    EXPECT_EQ(weighted_rms_with_count(observations).n_residuals, 4);
    EXPECT_EQ(rms_of_residuals(std::span(observations).last(1)), 0);
    EXPECT_EQ(weighted_rms_of_residuals({}), 0);
}

TEST(ObservationWeights, CrowdsShareTheirWeight) {
    const std::vector<ObservationRecord> observations = {{.jd = 0},
                                                         {.jd = 50},
                                                         {.jd = 50.2, .mpc_code = "568"},
                                                         {.jd = 50.3, .is_included = false},
                                                         {.jd = 50.5},
                                                         {.jd = 100},
                                                         {.jd = 100},
                                                         {.jd = 200, .mpc_code = "258"},
                                                         {.jd = 200, .mpc_code = "258"}};
    filtering = {.cluster_sigma = 0.5, .cluster_count = 4};
    // A neighbour one cluster_sigma away adds exp(-0.5) to the count of 4, so the weight is sqrt(4
    // / 4.607) = 0.932. One at the same instant adds 1, and the two also split the result in half:
    // sqrt(0.4) = 0.632. Another station or an excluded observation adds nothing, and station 258
    // keeps its full weight.
    const double pair = std::sqrt(4 / (4 + std::exp(-0.5))), simultaneous = std::sqrt(4. / 5 / 2);
    const struct {
        size_t index;
        double weight;
    } cases[] = {{0, 1}, {1, pair}, {2, 1}, {4, pair}, {5, simultaneous}, {6, simultaneous}, {8, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(observation_weight(observations, c.index, 0), c.weight, 1e-12) << c.index;
}

TEST(ObservationWeights, OnlyBlundersLoseWeight) {
    std::vector<ObservationRecord> one(1);
    filtering = {.blunder_probability = 0.02, .weighting_mode = kWeightByBlunderProbability};
    EXPECT_GT(observation_weight(one, 0, square(1.)), 0.9);
    EXPECT_LT(observation_weight(one, 0, square(10.)), 0.01);
    // However large the residual, the weight must not underflow to zero.
    EXPECT_GT(observation_weight(one, 0, 1e12), 0);
    one[0].flags = OBS_SIGMAS_AS_GIVEN;
    EXPECT_EQ(observation_weight(one, 0, 1e12), 1);
}

}  // namespace
}  // namespace zelvanor
