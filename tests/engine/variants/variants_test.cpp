/*
 * Checks the ways of making variant orbits: draws from the covariance, Monte Carlo sets, a
 * Metropolis search, and statistical ranging with crossbreeding. Most tests simulate observations
 * from a known orbit, so the truth is at hand, and then compare scatter, residuals or scores with
 * it. The covariance tests need a fit first, because the fit fills the global eigenvects that the
 * draws read. Exact values and tolerances rely on random streams that begin at their start values.
 */
#include <gtest/gtest.h>

#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/variants/metropolis.h"
#include "engine/variants/monte_carlo.h"
#include "engine/variants/random_deviates.h"
#include "engine/variants/range_intervals.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/statistical_ranging.h"
#include "engine/variants/variant_output.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

// A limit that the ranging tests do not reach; a limit of 0 gives an empty set instead.
constexpr double kAmpleTime = 1e6;

/// One letter a variant: 'F' for the first of a set, 'L' for the last, '.' between; none until then.
std::string& written_variants() {
    // The string is static, so the hook can write to it without a capture and the returned
    // reference stays valid. Each call empties it and installs the hook, so call this before the
    // run to be watched.
    static std::string written;
    written.clear();
    variant_output.write_variant_elements = [](const VariantElements& variant) {
        written += variant.is_first ? 'F' : variant.is_last ? 'L' : '.';
    };
    return written;
}

// The order of the members matters: observations is simulated from orbit, which must be
// initialized first. The orbit thus starts as the true one.
struct FittedArc {
    OrbitVector orbit = sample_orbit();
    std::vector<ObservationRecord> observations = sample_observations(orbit, 12, 60);

    bool fit() { return improve_or_keep(observations, orbit, kSampleEpoch); }
};

// Reads the number behind the first occurrence of the label, which must be present in the report.
double sigma_in(const char* file, std::string_view label) {
    const std::string report = read_test_file(file);
    return text_to_double(slice(report, report.find(label) + label.size()));
}

TEST(RandomDeviates, StreamIsPcg32) {
    // The start of the demonstration in O'Neill's paper, seed 42 and sequence 54.
    RandomStream demonstration{0, 54 << 1};
    // PCG32 is seeded by a step from state 0, adding the seed, and a second step; the outputs of
    // both steps are thrown away.
    demonstration.next();
    demonstration.state += 42;
    demonstration.next();
    EXPECT_EQ(demonstration.next(), 0xa15c02b7);
    EXPECT_EQ(demonstration.next(), 0x7b47f409u);
    // These values come from the program's own stream, not from demonstration, so no other draw
    // may come before them in this test.
    EXPECT_DOUBLE_EQ(rand_uniform(), 0.24816805636510253);
    EXPECT_DOUBLE_EQ(rand_uniform(), 0.7515985666635858);
}

TEST(ObservationNoise, FollowsTheErrorEllipseAndIsUndone) {
    perturber_mask = kPlanetsAndMoon;
    auto observations = simulate(sample_orbit(), {{0}, 600, 0.001});
    for (ObservationRecord& obs : observations) {
        obs.posn_sigma_1 = 3;
        obs.posn_sigma_theta = 0.5;
        obs.time_sigma = 1e-6;
    }
    const StoredRaDecs stored = add_noise_to_observations(observations, 2);
    // The positions are computed from the true orbit, so the residuals are the noise alone, and
    // their weighted rms is the requested factor of 2.
    set_locs(sample_orbit(), kSampleEpoch, observations);
    EXPECT_NEAR(weighted_rms_of_residuals(observations), 2, 0.15);
    EXPECT_FALSE(has_magnitude(observations[0]));
    EXPECT_NE(observations[0].obs_posn, stored[0].obs_posn);
    restore_stored_ra_decs(observations, stored);
    set_locs(sample_orbit(), kSampleEpoch, observations);
    EXPECT_LT(weighted_rms_of_residuals(observations), 1e-6);
}

TEST(MonteCarlo, ScatterAgreesWithTheCovariance) {
    FittedArc arc;
    // The second epoch is the one the Monte Carlo run is given below, so that covar.txt and
    // monte.txt describe the elements at the same time.
    ASSERT_TRUE(improve_or_keep(arc.observations, arc.orbit, kSampleEpoch, {}, SecondEpoch::kAsGiven,
                                kSampleEpoch + 10));
    set_setting("VARIANT_VECT_FILE", "vectors.txt");
    const std::string& written = written_variants();
    ASSERT_EQ(generate_orbital_mc(arc.orbit, arc.observations, kSampleEpoch, kSampleEpoch + 10), 0);
    EXPECT_EQ(sigma_availability, kVariantSetSigmas);
    // The sigma of 500 draws is itself uncertain by about 1/sqrt(2 * 499), or 3%, so a tolerance
    // of 15% leaves ample room for chance.
    for (const char* label : {"sigma_e", "sigma_q", "sigma_i", "sigma_Tp"})
        EXPECT_NEAR(sigma_in("monte.txt", label) / sigma_in("covar.txt", label), 1, 0.15) << label;
    // One F, 498 dots and one L make 500 variants.
    EXPECT_EQ(written, 'F' + std::string(498, '.') + 'L');
    EXPECT_EQ(split_lines(read_test_file("vectors.txt")).size(), 501u);
    EXPECT_LT(vec3_length(position_of(sr_orbits_at(kSampleEpoch).back()) - position_of(arc.orbit)), 0.01);
    alloc_sr_orbits(100);
    EXPECT_EQ(sr_orbits.orbits.size(), 100u);
}

TEST(MonteCarlo, SigmasAreThoseOfTheElementsAboutTheChosenCentre) {
    // Set before both the fit and the variants, so that the two reports give sigmas of geocentric
    // elements.
    element_center = kEarth;
    FittedArc arc;
    ASSERT_TRUE(
        improve_or_keep(arc.observations, arc.orbit, kSampleEpoch, {}, SecondEpoch::kAsGiven, kSampleEpoch));
    ASSERT_EQ(generate_orbital_mc(arc.orbit, arc.observations, kSampleEpoch, kSampleEpoch), 0);
    for (const char* label : {"sigma_q", "sigma_i", "sigma_Omega"})
        EXPECT_NEAR(sigma_in("monte.txt", label) / sigma_in("covar.txt", label), 1, 0.15) << label;
}

// Fits fresh noise again and again and compares the spread of one coordinate with the variance
// claimed for it. The 12 observations give 24 coordinates, less 6 fitted elements: 18 degrees of
// freedom. With 12 added to the chi-square, the claimed sigma is too large by sqrt(30 / 18), about
// 1.29.
TEST(MonteCarlo, RepeatedFitsToNoisyDataScatterAsTheCovarianceSays) {
    constexpr int kFits = 150;
    FittedArc arc;
    double scatter = 0, claimed = 0;
    for (int i = 0; i < kFits; ++i) {
        const StoredRaDecs stored = add_noise_to_observations(arc.observations, 1);
        ASSERT_TRUE(arc.fit() && arc.fit());  // the sigmas come from the residuals before a step
        restore_stored_ra_decs(arc.observations, stored);
        scatter += square(arc.orbit[1] - sample_orbit()[1]);
        // The eigenvectors are scaled by their sigmas, so the squares of one component add up to
        // its variance.
        for (const OrbitVector& axis : eigenvects)
            claimed += square(axis[1]);
    }
    // The fit adds 1 to the chi-square of each of the 12 observations, which have 18 degrees of freedom.
    EXPECT_NEAR(std::sqrt(claimed / scatter), std::sqrt(30. / 18), 0.2);
}

TEST(MonteCarlo, NeedsACovarianceAndHeedsTheSigmaRange) {
    FittedArc arc;
    EXPECT_FALSE(random_orbit_from_covariance(arc.orbit));
    EXPECT_EQ(generate_orbital_mc(arc.orbit, arc.observations, kSampleEpoch, kSampleEpoch), -1);
    // With a single axis of length 1 and a zero orbit, the first component of a variant is the
    // random deviate itself, and its square the whole sum of squares.
    eigenvects = {OrbitVector{1}};
    const struct {
        const char* setting;
        double low, high;
    } cases[] = {{"0,1", 0, 1}, {"40,41", 40, 41}, {"3,-3", -6, 6}, {"nonsense", -6, 6}};
    for (const auto& c : cases) {
        set_setting("SIGMA_RANGE", c.setting);
        for (int i = 0; i < 10; ++i) {
            const RandomOrbit variant = random_orbit_from_covariance({}).value();
            EXPECT_TRUE(variant.orbit[0] >= c.low && variant.orbit[0] <= c.high) << c.setting;
            EXPECT_EQ(variant.sum_of_squares, square(variant.orbit[0]));
        }
    }
}

TEST(MonteCarlo, AKeyTypedAheadDoesNotCancelAQuickRun) {
    // Both clocks stand still, so the run appears to take no time, while the key hook below
    // reports a waiting 'q' at each poll.
    budget_clocks = {[] { return 1.; }, [] { return 1.; }};
    FittedArc arc;
    ASSERT_TRUE(arc.fit());
    console_hooks.poll_user_key = [] { return int{'q'}; };
    const std::string& written = written_variants();
    EXPECT_EQ(generate_orbital_mc(arc.orbit, arc.observations, kSampleEpoch, kSampleEpoch), 0);
    EXPECT_EQ(std::ssize(written), sr_orbits.capacity);
}

TEST(Metropolis, ImprovesADisplacedOrbit) {
    FittedArc arc;
    EXPECT_EQ(metropolis_orbit_search(arc.observations, arc.orbit, kSampleEpoch, 10), -1);
    ASSERT_TRUE(arc.fit());
    arc.orbit = step_along_eigenvector(arc.orbit, 10);
    // The residuals still belong to the fitted orbit until the positions are computed again for
    // the displaced one.
    set_locs(arc.orbit, kSampleEpoch, arc.observations);
    const double before = weighted_rms_of_residuals(arc.observations);
    EXPECT_EQ(metropolis_orbit_search(arc.observations, arc.orbit, kSampleEpoch, 30), 0);
    EXPECT_LT(weighted_rms_of_residuals(arc.observations), before);
}

// The intervals are 0.1 and 1 long, 1.1 together. A fraction of 0.5 is 0.55 along: 0.1 uses up the
// first interval and 0.45 remains, giving 1.45. Without intervals the result is 0.
TEST(Ranging, FractionsSpanTheUnionOfTheIntervals) {
    EXPECT_EQ(sr_fraction_to_range(0.5), 0);
    allowed_ranges = {{0.1, 0.2}, {1, 2}};
    EXPECT_DOUBLE_EQ(sr_fraction_to_range(0.05), 0.155);
    EXPECT_DOUBLE_EQ(sr_fraction_to_range(0.5), 1.45);
    EXPECT_DOUBLE_EQ(sr_fraction_to_range(1), 2);
}

TEST(Ranging, CandidatesAreBoundAndCoverTheTrueDistance) {
    auto observations = sample_observations(sample_orbit(), 2, 1);
    // Kept now, because making candidates overwrites r.
    const double true_distance = observations[0].r;
    const std::vector<SrOrbit> set = build_sr_orbit_set(observations, 0, 100, kAmpleTime, false);
    EXPECT_GT(set.size(), 90u);
    EXPECT_NEAR(allowed_ranges.front().low, 0.000586, 1e-6);
    EXPECT_GT(allowed_ranges.back().high, true_distance);
    for (const SrOrbit& candidate : set)
        EXPECT_LT(osculating_elements(state_of(candidate.orbit), 0, kSolarGm).ecc, 1.05);
    EXPECT_TRUE(std::is_sorted(set.begin(), set.end(), [](auto& a, auto& b) { return a.score < b.score; }));
    EXPECT_TRUE(build_sr_orbit_set(observations, 0, 100, 0, false).empty());

    ranging_options.fixed_range = {1, 3};
    SrOrbit candidate;
    ASSERT_EQ(sr_candidate_orbit(candidate, observations, 0), 0);
    // The distance lies 0.375 of the way through the fixed range of 1 to 3, which is 1.75.
    EXPECT_NEAR(observations[0].r, 1 + 2 * 0.375, 1e-6);
    EXPECT_DOUBLE_EQ(candidate.second_fraction, -1. / 3);
}

TEST(Ranging, CrossbreedingImprovesASet) {
    auto observations = sample_observations(sample_orbit(), 5, 10);
    const std::string& written = written_variants();
    std::vector<SrOrbit> set = build_sr_orbit_set(observations, 0, 12, kAmpleTime, true);
    EXPECT_EQ(written.size(), set.size());
    const double best_before = set.front().score;
    // A set of one has no second parent; the call only has to return.
    crossbreed_sr_orbits(std::span(set).first(1), observations);
    for (int pass = 0; pass < 60; ++pass)
        crossbreed_sr_orbits(set, observations);
    // Searches the whole set, since crossbreeding need not leave the best orbit in front.
    EXPECT_TRUE(std::any_of(set.begin(), set.end(), [&](auto& orbit) { return orbit.score < best_before; }));
    EXPECT_FALSE(integration_control.stop_on_hit);
}

}  // namespace
}  // namespace zelvanor
