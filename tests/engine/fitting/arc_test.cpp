// Which observations take part in a fit.

#include <gtest/gtest.h>

#include "engine/fitting/arc_extension.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/default_epoch.h"
#include "engine/fitting/outliers.h"
#include "engine/fitting/residuals.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

/// Observations a day apart with these residuals in sigmas; '+' is included, '-' excluded, 'x' never
/// included.
std::vector<ObservationRecord> with_residuals(std::string_view marks, const std::vector<double>& sigmas) {
    // A span of size - 1 days puts n observations exactly one day apart, so spans in the cases
    // below can be read off the marks. `sigmas` needs at least one entry for each mark.
    auto observations =
        sample_observations(sample_orbit(), static_cast<int>(marks.size()), marks.size() - 1.);
    for (size_t i = 0; i < marks.size(); ++i) {
        ObservationRecord& obs = observations[i];
        // The declination alone is moved, so no cos(dec) factor enters and the shift in sigmas is
        // the size of the whole residual.
        obs.dec += sigmas[i] * obs.posn_sigma_1 * kRadiansPerArcsec;
        obs.is_included = marks[i] == '+';
        obs.flags = marks[i] == 'x' ? OBS_NEVER_INCLUDE : OBS_SIGMAS_AS_GIVEN;
    }
    return observations;
}

// The reverse of with_residuals, so that a case can state the outcome in the same notation.
// Inclusion is looked at first: an 'x' that was wrongly included would show up as '+'.
std::string marks_of(std::span<const ObservationRecord> observations) {
    std::string marks;
    for (const ObservationRecord& obs : observations)
        marks += obs.is_included ? '+' : is_never_included(obs) ? 'x' : '-';
    return marks;
}

TEST(DefaultEpoch, IsAMidnightNearTheEndOfTheArc) {
    const struct {
        // Midnights are Julian dates ending in .5. An arc from .2 to .3 of one day has none inside
        // and takes the next, 0.2 days after its end; one from 2459999.6 to 2460000.3 takes the
        // midnight 0.1 days before its start.
        double first, last, epoch;
    } cases[] = {{2459990, 2460000.7, 2460000.5},
                 {2460000.2, 2460000.3, 2460000.5},
                 {2459999.6, 2460000.3, 2459999.5},
                 {2459990, 2460000.3, 2459999.5}};
    for (const auto& c : cases) {
        // The third observation is far later but excluded, so it must not draw the epoch to
        // itself.
        const ObservationRecord observations[] = {
            {.jd = c.first}, {.jd = c.last}, {.jd = 3e6, .is_included = false}};
        EXPECT_EQ(default_epoch(observations), c.epoch) << c.first;
    }
}

TEST(Outliers, FilterIncludesExactlyTheSmallResiduals) {
    auto observations = with_residuals("++-+x+", {1, 4, 2, 0, 0, 2.9});
    // A limit of 1.5 would leave just the two observations at 1 and 0 sigmas, since the 'x' cannot
    // join. The filter answers -1 and leaves the marks alone.
    EXPECT_EQ(filter_obs_by_residual(observations, 1.5), -1);
    EXPECT_EQ(marks_of(observations), "++-+x+");
    // The result counts changes, not inclusions: the one at 4 sigmas goes out and the one at 2
    // comes in.
    EXPECT_EQ(filter_obs_by_residual(observations, 3), 2);
    EXPECT_EQ(marks_of(observations), "+-++x+");
    // With the last argument true the limit is not in sigmas: 1.2 stands for 2.4 of them, so 2.9
    // goes and 2 stays.
    EXPECT_EQ(filter_obs_by_residual(observations, 1.2, true), 1);  // 2.4 sigmas
}

// In the first case a residual of 3.2 sigmas keeps an included observation in and an excluded one
// out, while 3.4 leaves and 2.9 returns. The gap between the two limits keeps borderline
// observations from flipping. When too many would go, the limit is raised: at 4, 4, 4 and 9 sigmas
// only the 9 is dropped.
TEST(Outliers, RejectionHesitatesAndRelaxes) {
    const struct {
        const char* before;
        std::vector<double> sigmas;
        const char* after;
    } cases[] = {
        {"+++--+", {0, 3.2, 3.4, 2.9, 3.2, 0}, "++-+-+"},
        {"++++++", {4, 4, 4, 9, 0, 0}, "+++-++"},      // half would go at 3 sigmas
        {"++++++", {70, 70, 70, 70, 0, 0}, "++++++"},  // no limit helps
    };
    for (const auto& c : cases) {
        auto observations = with_residuals(c.before, c.sigmas);
        sort_out_outliers(observations);
        EXPECT_EQ(marks_of(observations), c.after);
    }
}

// With the limit of 200, neighbours off by 50 sigmas join and those off by 500 do not. If no
// neighbour joins that way, a single nearest one is taken regardless and the result says on which
// side. The longest span binds both ways: 2.5 days admits a third daily observation but no fourth,
// and 1.5 days forbids even the forced one.
TEST(ArcExtension, TakesCloseNeighboursOrElseTheNearest) {
    const struct {
        const char* before;
        std::vector<double> sigmas;
        double longest_span;
        int result;
        const char* after;
    } cases[] = {
        {"--++---", {500, 50, 0, 0, 50, 50, 500}, 99, 3, "-+++++-"},
        {"++++----", {0, 0, 0, 0, 500, 1, 1, 1}, 99, 1, "++++-+--"},  // past a misfit, for one arc length
        {"++x--", {0, 0, 900, 50, 500}, 99, 1, "++x+-"},
        {"++---", {0, 0, 0, 0, 0}, 2.5, 1, "+++--"},
        {"-++-", {500, 0, 0, 500}, 99, kTookEarlierNeighbour, "+++-"},
        {"++--", {0, 0, 500, 500}, 99, kTookLaterNeighbour, "+++-"},
        {"++--", {0, 0, 500, 500}, 1.5, 0, "++--"},
    };
    for (const auto& c : cases) {
        auto observations = with_residuals(c.before, c.sigmas);
        EXPECT_EQ(extend_included_arc(observations, 200, c.longest_span), c.result) << c.before;
        EXPECT_EQ(marks_of(observations), c.after);
    }
}

TEST(ArcExtension, AddsThePlanetsThatTheLongerArcNeeds) {
    perturber_mask = kPlanetsAndMoon;
    // Six nights give the 18 marks checked below, three a night, so index 4 is the middle
    // observation of the second night.
    auto observations = simulate(sample_orbit(), {{0, 3, 5, 20, 50, 2200}});
    exclude_for_good(observations[4]);
    include_only_between(observations, kSampleEpoch, kSampleEpoch + 6);
    observations[4].is_included = false;
    // The observations were simulated with perturbers but the fit starts with none, so the mask
    // checked at the end, bits 1 to 8, can only have been set by the extension.
    perturber_mask = 0;
    OrbitVector orbit = add_scaled(sample_orbit(), 1e-6, {1});
    EXPECT_EQ(extend_arc_and_refit(observations, orbit, kSampleEpoch), 0);
    EXPECT_EQ(marks_of(observations), "++++x+++++++++++++");
    EXPECT_EQ(perturber_mask, 0x1feu);
    EXPECT_LT(rms_of_residuals(observations), 0.01);
}

// Three lonely observations precede 5000 crowded into five days. Thinning evenly by count would
// almost surely drop the lonely ones, yet they carry most of the arc's length; finding 2000 at
// index 2 shows that all three survive.
TEST(ArcSample, KeepsTheEndsAndTheLonelyObservations) {
    std::vector<ObservationRecord> observations{{.jd = 0}, {.jd = 900}, {.jd = 2000}};
    for (int i = 0; i < 5000; ++i)
        observations.push_back({.jd = 4000 + i * 0.001});
    const auto sample = thin_out(observations, 30);
    EXPECT_NEAR(static_cast<double>(sample.size()), 30, 2);
    EXPECT_EQ(sample[2].jd, 2000);
    EXPECT_EQ(sample.back().jd, observations.back().jd);
}

}  // namespace
}  // namespace zelvanor
