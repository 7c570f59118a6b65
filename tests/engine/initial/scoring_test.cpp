/*
 * Pins down the score that ranks candidate orbits and the repeated improvement that uses such
 * orbits. A lower score is better; it joins the plausibility of the orbit with the size of its
 * residuals, and the tests separate the two by passing no observations or an orbit that itself
 * scores 0. The improvement tests hand over an orbit at the time of the first observation, which
 * is changed in place, and read debug.txt to see which runs were made.
 */
#include "engine/initial/scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/residuals.h"
#include "engine/initial/improvement_attempts.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "obs/loading/object_nature.h"
#include "tests/harness/harness.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

// With no observations there are no residuals, so the score is that of the orbit alone.
double plausibility(const OrbitVector& orbit) {
    return score_candidate_orbit({}, orbit, kSampleEpoch);
}

// Half the eccentricity shows in several scores: 0.25 for 0.5, 0.495 for 0.99 and 0.75 for 1.5.
// The hyperbola costs 490 more, and a perihelion of 0.004 AU, inside the Sun, adds 10000.
TEST(Scoring, FavoursTheOrbitsOfKnownObjects) {
    const struct {
        SampleElements elements;
        double score;
    } cases[] = {
        {{.q = 2.35, .ecc = 0, .incl = 3}, -0.4525},  // the densest part of the main belt
        {{.q = 7, .ecc = 0}, 0},
        {{.q = 1.05, .ecc = 0.5}, 0.25},
        {{.q = 7, .ecc = 0, .incl = 120}, 0.2},
        {{.q = 7, .ecc = 0.7, .incl = 120}, 0.45},
        {{.q = 2, .ecc = 1.5}, 490.75},
        {{.q = 0.004, .ecc = 0.99}, 10000.495},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(plausibility(sample_orbit(c.elements)), c.score, 1e-6) << c.elements.q;
    // For an interstellar object the 490 falls away and 0.75 remains. The scoped value puts the
    // global flag back when the test ends.
    const ScopedValue interstellar(object_nature.is_interstellar, true);
    EXPECT_NEAR(plausibility(sample_orbit({.q = 2, .ecc = 1.5})), 0.75, 1e-6);
}

// An eccentricity of 0.8 costs nothing here, unlike in an orbit about the Sun; only a pericentre
// below the Earth's surface is penalised.
TEST(Scoring, JudgesSatellitesOnlyByTheirPericentre) {
    EXPECT_EQ(plausibility(satellite_orbit(kEarth, {.q = 2 * kEarthRadiusAu, .ecc = 0.8})), 0);
    EXPECT_EQ(plausibility(satellite_orbit(kEarth, {.q = 0.9 * kEarthRadiusAu, .ecc = 0.8})),
              kBuriedPericentrePenalty);
}

TEST(Scoring, TrustsTheResidualsOfFewObservationsLess) {
    const OrbitVector orbit = sample_orbit({.q = 7, .ecc = 0});
    // The share is (count - 2) / 4, held at 1 from six observations on: 3 gives 0.25 and 5 gives
    // 0.75.
    const std::pair<int, double> cases[] = {{2, 0}, {3, 0.25}, {5, 0.75}, {6, 1}, {20, 1}};
    for (const auto& [count, share] : cases) {
        auto observations = sample_observations(orbit, count, 10);
        for (ObservationRecord& obs : observations)
            obs.dec += std::sqrt(2.) * kRadiansPerArcsec;  // an RMS of 2 sigmas
        EXPECT_NEAR(score_candidate_orbit(observations, orbit, kSampleEpoch), share, 1e-3) << count;
    }
}

TEST(ImprovementAttempts, MakeEveryRunOfBothMethodsThoughTheScoreHasSettled) {
    const ScopedValue logged(debug_level, 3);
    auto observations = sample_observations(sample_orbit(), 9, 40);
    // Starting from the true orbit leaves nothing to gain, so the later runs are made although the
    // score no longer improves.
    OrbitVector orbit = orbit_at(sample_orbit(), kSampleEpoch, observations.front().jd);
    attempt_improvements(orbit, observations);
    const std::string log = read_test_file("debug.txt");
    EXPECT_THAT(log, testing::HasSubstr("Method 0, run 5:"));
    EXPECT_THAT(log, testing::HasSubstr("Method 1, run 5:"));
}

TEST(ImprovementAttempts, StartFromTheDistancesOfAnOrbitThatCannotBeLocated) {
    auto observations = sample_observations(sample_orbit(), 9, 40);
    const OrbitVector truth = orbit_at(sample_orbit(), kSampleEpoch, observations.front().jd);
    OrbitVector orbit{};  // at the Sun's centre and at rest
    // The zero orbit fails to be located, as the log line checked below shows, so the true orbit
    // can be reached only from the observations.
    EXPECT_LT(attempt_improvements(orbit, observations), 1);
    EXPECT_LT(vec3_length(position_of(orbit) - position_of(truth)), 1e-6);
    EXPECT_LT(rms_of_residuals(observations), 0.01);
    EXPECT_THAT(read_test_file("debug.txt"), testing::HasSubstr("Set loc fail 17"));
}

TEST(ImprovementAttempts, TakeNoParametersBeyondTheState) {
    auto observations = sample_observations(sample_orbit(), 9, 40);
    OrbitVector orbit = orbit_at(sample_orbit(), kSampleEpoch, observations.front().jd);
    const ScopedValue with_non_gravitational_terms(n_orbit_params, kStateParams + 2);
    // The death test runs the call in a child process, so the failed assertion does not end the
    // other tests.
    EXPECT_DEATH(attempt_improvements(orbit, observations),
                 "assertion failed: n_orbit_params == kStateParams");
}

}  // namespace
}  // namespace zelvanor
