/*
 * Checks the methods that derive an orbit from a few observations: transfer orbits, Gauss, Herget
 * and its extension, and orbits of a prescribed shape. Each test simulates observations of a known
 * orbit, gives the method its lines of sight, with true or guessed distances, and compares the
 * result with the truth. Most methods return 0 for success, but gauss_initial_orbit and
 * kreutz_orbit_guess return a useful value and 0 for failure. Many also write distances into the
 * observations, so true values are saved beforehand. Some details are checked through the log
 * gauss.out.
 */
#include <gtest/gtest.h>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/residuals.h"
#include "engine/initial/circular_orbit.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/gauss.h"
#include "engine/initial/herget.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/initial/orbit_plane.h"
#include "engine/initial/transfer_orbit.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

// The truth holds for kSampleEpoch and has to be moved to the epoch of the orbit before the
// positions can be compared.
double miss_from(const OrbitVector& truth, const OrbitVector& orbit, double epoch) {
    return vec3_length(position_of(orbit_at(truth, kSampleEpoch, epoch)) - position_of(orbit));
}

// Takes the state as one at kSampleEpoch even if the orbit has another epoch. That does no harm to
// q, ecc and the direction of perihelion, which don't depend on the epoch; the time of perihelion
// would be wrong.
ElementsRecord elements_of(const OrbitVector& orbit) {
    return osculating_elements(state_of(orbit), kSampleEpoch, kSolarGm);
}

TEST(TransferOrbit, RecoversAnOrbitFromTwoOfItsPoints) {
    perturber_mask = kPlanetsAndMoon;
    for (const double days : {0.1, 30., 400.}) {  // the last needs Newton's method
        auto ends = sample_observations(sample_orbit(), 2, days);
        OrbitVector orbit{};
        ASSERT_EQ(solve_transfer_orbit(orbit, ends[0], ends[1]), 0) << days;
        // The Sun's own motion during the light time, which the method leaves out, is 1e-7 AU.
        EXPECT_LT(miss_from(sample_orbit(), orbit, ends[0].jd), 3e-7) << days;
        EXPECT_NEAR(elements_of(orbit).ecc, 0.15, 1e-3) << days;
    }
}

TEST(TransferOrbit, RefusesImpossiblePairsAndLeavesTheOrbit) {
    const struct {
        double days, r1, r2;
        int status;
    } cases[] = {{1, 1, 7e4, kTransferTooFar},
                 {1, NAN, 1, kTransferTooFar},
                 {1, 1, 20, kTransferTooFast},
                 {0, 1, 1, kTransferNoTimeSpan}};
    for (const auto& c : cases) {
        auto ends = sample_observations(sample_orbit(), 2, c.days);
        ends[0].r = c.r1;
        ends[1].r = c.r2;
        OrbitVector orbit = sample_orbit();
        EXPECT_EQ(solve_transfer_orbit(orbit, ends[0], ends[1]), c.status);
        // A refused pair must leave the caller's orbit exactly as it was.
        EXPECT_EQ(orbit, sample_orbit());
    }
}

TEST(Gauss, RecoversAnOrbitFromThreeLinesOfSight) {
    for (const SampleElements& elements :
         {SampleElements{}, SampleElements{.q = 1.2, .ecc = 0.5, .incl = 25}}) {
        const OrbitVector truth = sample_orbit(elements);
        const auto observations = sample_observations(truth, 7, 20);
        double least_miss = HUGE_VAL;
        // Gauss's equation can have several roots, and nothing tells beforehand which belongs to
        // the true orbit. It is enough that one of them does; if none gives an orbit, least_miss
        // stays infinite and the test fails.
        for (int root = 0; root < 3; ++root) {
            OrbitVector orbit{};
            if (const double epoch = gauss_initial_orbit(observations, orbit, 1, root))
                least_miss = std::min(least_miss, miss_from(truth, orbit, epoch));
        }
        EXPECT_LT(least_miss, 1e-4) << elements.q;
    }
    EXPECT_TRUE(contains(read_test_file("gauss.out"), "roots survive"));
}

TEST(Gauss, StartsFromAGivenDistanceAndRefusesAGreatCircle) {
    auto observations = sample_observations(sample_orbit(), 3, 20);
    // With kGaussGivenDistance the first element of the orbit is an input, the distance to start
    // from.
    OrbitVector orbit{2.5};
    const double epoch = gauss_initial_orbit(observations, orbit, 1, kGaussGivenDistance);
    EXPECT_LT(miss_from(sample_orbit(), orbit, epoch), 1e-4);

    const OrbitVector before = orbit;
    // The sum of the outer directions lies in their plane. With all three lines of sight in one
    // plane the method has no solution.
    observations[1].vect = unit_vector(observations[0].vect + observations[2].vect);
    EXPECT_EQ(gauss_initial_orbit(observations, orbit, 1, 0), 0);
    EXPECT_EQ(orbit, before);
}

TEST(Herget, StepsConvergeOnTheTrueDistances) {
    auto observations = sample_observations(sample_orbit(), 9, 40);
    // Must be read before the loop, since every step writes its trial distances into the
    // observations.
    const double true_r1 = observations.front().r;
    EndDistances distances{1, 1};
    OrbitVector orbit{};
    for (int step = 0; step < 8; ++step)
        ASSERT_EQ(corrected_herget_step(observations, distances, orbit), 0);
    EXPECT_NEAR(distances.r1, true_r1, 1e-4);
    EXPECT_LT(rms_of_residuals(observations), 0.03);
}

TEST(Herget, LimitsItsStepAndHeedsConstraints) {
    auto observations = sample_observations(sample_orbit(), 9, 40);
    OrbitVector orbit{};
    EndDistances step;
    ASSERT_EQ(herget_step(observations, 0.3, 0.3, orbit, &step), 0);
    // The full correction from 0.3 AU would be far larger; a step is held to a third of the
    // distance.
    EXPECT_DOUBLE_EQ(step.r1, 0.1);

    EndDistances distances{1.3, 1.3};
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(corrected_herget_step(observations, distances, orbit, "q=2.1"), 0);
    EXPECT_NEAR(elements_of(orbit).q, 2.1, 1e-3);
    // The same constraint four times over, for just two unknown distances, must not make the step
    // fail.
    EXPECT_EQ(herget_step(observations, 1.3, 1.3, orbit, &step, "e=0,e=0,e=0,e=0"), 0);
}

TEST(Herget, VaisalaOrbitsKeepTheirDistanceFromTheSun) {
    auto observations = sample_observations(sample_orbit(), 4, 10);
    OrbitVector orbit{};
    // A negative first distance asks for a Vaisala orbit: its size is the distance from the Sun,
    // the same at both ends, and the second distance is not used.
    ASSERT_EQ(herget_step(observations, -2.6, 0, orbit), 0);
    EXPECT_NEAR(observations.front().solar_r, 2.6, 1e-6);
    EXPECT_NEAR(observations.back().solar_r, 2.6, 1e-6);
    // The line of sight has no usable point 0.5 AU from the Sun.
    EXPECT_EQ(herget_step(observations, -0.5, 0, orbit), kHergetNoVaisalaSolution);
    EXPECT_EQ(herget_step(std::span(observations).first(1), 1, 1, orbit), kHergetTooFewObservations);
}

TEST(ExtendedHerget, SpreadsTheErrorOfAnEndObservation) {
    auto observations = sample_observations(sample_orbit(), 12, 20);
    observations.front().dec += 10 * kRadiansPerArcsec;
    // The direction vector is derived from the right ascension and declination, so it must be
    // renewed after either is changed.
    set_obs_vector(observations.front());
    OrbitVector orbit{};
    // The transfer orbit passes exactly through both ends, which pushes the error of the first
    // into all the observations between. The linearized fit may miss the ends and so spreads it.
    ASSERT_EQ(herget_step(observations, observations.front().r, observations.back().r, orbit), 0);
    const double through_the_ends = rms_of_residuals(observations);
    ASSERT_EQ(linearize_orbit(observations, orbit), 0);
    EXPECT_LT(rms_of_residuals(observations), through_the_ends / 2);
}

TEST(ExtendedHerget, EveryModeImprovesAPoorOrbit) {
    for (const int mode : {kHergetDistances, kHergetDistancesAndOffsets, kHergetOffsets, kHergetBodyRange,
                           kHergetBodyRangeAndOffsets}) {
        auto observations = sample_observations(sample_orbit({.ecc = 0}), 8, 30);
        OrbitVector orbit{};
        ASSERT_EQ(herget_step(observations, -2.3, 0, orbit), 0);
        // The Vaisala orbit holds for the first observation, while the steps below work at
        // kSampleEpoch.
        orbit = orbit_at(orbit, observations.front().jd, kSampleEpoch);
        const double before = rms_of_residuals(observations);
        ASSERT_EQ(herget_step_n_params(orbit, observations, mode, kSampleEpoch), 0) << mode;
        // The mode with offsets alone is held to a weaker bound, a tenth instead of a fivefold
        // gain.
        EXPECT_LT(rms_of_residuals(observations), before * (mode == kHergetOffsets ? 0.9 : 0.2)) << mode;
        EXPECT_EQ(herget_step_n_params(orbit, observations, 0x1f, kSampleEpoch), kExtendedHergetUnsolvable);
    }
}

TEST(ExtendedHerget, RefusesAnArcTooLongForItsDistances) {
    auto observations = sample_observations(sample_orbit(), 3, 500);
    observations.front().r = 1;  // allows 494.7 days
    OrbitVector orbit = sample_orbit();
    EXPECT_EQ(linearize_orbit(observations, orbit), kExtendedHergetArcTooLong);
}

TEST(SpecialOrbits, OneBranchOfEulersEquationIsTheTrueParabola) {
    const OrbitVector truth = sample_orbit({.q = 1.5, .ecc = 1, .incl = 50});
    double least_miss = HUGE_VAL;
    for (const int solution : {0, 1}) {
        // Simulated afresh for each solution, because the search changes the distances.
        auto observations = sample_observations(truth, 3, 6);
        EXPECT_NEAR(euler_equation_residual(observations.front(), observations.back()), 0, 1e-6);
        OrbitVector orbit{};
        ASSERT_EQ(parabolic_orbit_search(observations, orbit, solution), 0);
        // Both solutions are parabolas through the observations, so the eccentricity can't tell
        // them apart; only the distance from the truth can.
        EXPECT_NEAR(elements_of(orbit).ecc, 1, 1e-5);
        least_miss = std::min(
            least_miss, miss_from(truth, orbit_at(orbit, observations[0].jd, kSampleEpoch), kSampleEpoch));
    }
    EXPECT_LT(least_miss, 1e-5);
}

TEST(SpecialOrbits, KreutzGuessesHaveTheFamilysPerihelion) {
    ObservationRecord obs;
    obs.obs_posn = {1, 0, 0};
    // Puts the comet 0.05 AU from the Sun on the side away from perihelion and points the line of
    // sight at it.
    obs.vect = unit_vector(-0.05 * vec3_from_polar(kKreutzLongitude, kKreutzLatitude) - obs.obs_posn);
    OrbitVector orbit{};
    const double far = kreutz_orbit_guess(obs, orbit, 0.005, true);
    // The line of sight meets the family's orbits at a nearer and a farther point, and the flag
    // chooses between them.
    EXPECT_LT(kreutz_orbit_guess(obs, orbit, 0.005, false), far);
    const ElementsRecord elements = elements_of(orbit);
    EXPECT_NEAR(elements.q, 0.005, 1e-9);
    EXPECT_NEAR(perihelion_direction(elements).longitude * kDegreesPerRadian, 282.81, 1e-6);
    EXPECT_NEAR(perihelion_direction(elements).latitude * kDegreesPerRadian, 35.22, 1e-6);
    // This line of sight doesn't meet such an orbit, which is reported as a distance of 0.
    obs.vect = {0, 0, 1};
    EXPECT_EQ(kreutz_orbit_guess(obs, orbit, 0.005, true), 0);
}

TEST(SpecialOrbits, CircularSearchFindsTheRadius) {
    auto ends = sample_observations(sample_orbit({.q = 2.7, .ecc = 0}), 2, 20);
    double least_error = HUGE_VAL;
    for (int root = 0; root < 4; ++root) {
        OrbitVector orbit{};
        // Each root must give a circular orbit, but only one needs to have the true radius.
        ASSERT_EQ(circular_orbit_search(ends[0], ends[1], orbit, root), 0);
        EXPECT_NEAR(elements_of(orbit).ecc, 0, 1e-9);
        least_error = std::min(least_error, std::fabs(elements_of(orbit).q - 2.7));
    }
    EXPECT_LT(least_error, 1e-3);
}

TEST(SpecialOrbits, PlaneFitReportsTheElements) {
    auto observations = sample_observations(sample_orbit({.incl = 30, .arg_per = 20}), 9, 200);
    ASSERT_EQ(fit_orbit_plane_debug(observations, observations.front().r, observations.back().r), 0);
    const std::string report = read_test_file("gauss.out");
    // Reads the number that follows a label in the log. The case of the label matters: "Omega" is
    // the node and "omega" the argument of perihelion.
    const auto value_of = [&](std::string_view label) {
        return text_to_double(slice(report, report.find(label) + label.size()));
    };
    EXPECT_NEAR(value_of("Omega = "), 80, 0.01);
    EXPECT_NEAR(value_of("incl = "), 30, 0.01);
    EXPECT_NEAR(value_of("ecc = "), 0.15, 1e-3);
    EXPECT_NEAR(value_of("omega = "), 20, 0.1);
    // Two observations are too few to fit a plane.
    EXPECT_EQ(fit_orbit_plane_debug(std::span(observations).first(2), 1, 1), -2);
}

}  // namespace
}  // namespace zelvanor
