/*
 * Checks the trailer appended to a file of state vectors, above all which start and end times it
 * states. Some cases hand over a ready outcome and a one-line file, while others run a real
 * ephemeris of an object that meets a body. Both then go through the same append and are read back
 * from disk. When no step could be computed, the trailer must leave the span out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/dynamics/orbit_model.h"
#include "lib/support/scoped_value.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/harness.h"
#include "tests/harness/sample_orbits.h"
#include "ui/commands/ephemeris_commands.h"

namespace zelvanor {
namespace {

TEST(VectorTrailer, EndsWhereTheStepsEnded) {
    constexpr double kStart = 2459000.5, kImpact = 2459006.75;
    // 36 days are three steps of 12 days, so the impact at 6.75 days falls between the first two
    // outputs.
    const RequestedSpan forward{kStart, kStart + 36, parse_step_size("12d")};
    const RequestedSpan backward{kStart, kStart - 36, parse_step_size("-12d")};
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    const struct {
        const char* what;
        RequestedSpan span;
        EphemerisOutcome outcome;
        // Early ends are given as they are, even between two steps: the hit at 6.75 days is the
        // end, not the last step before it.
        std::optional<double> end_jd;       // none when the trailer gives no span
        std::optional<SurfacePass> pass{};  // the outcome is that of state vectors of an object that makes it
    } cases[] = {
        {"every step", forward, {}, forward.end_jd},
        {"a hit on the way", forward, {.early_end_jd = kImpact}, kImpact},
        {"a hit before the start", forward, {.early_end_jd = kStart - 1, .no_step_reached = true}, {}},
        {"back in time to a launch", backward, {.early_end_jd = kStart - 5}, kStart - 5},
        {"a launch after the start", backward, {.early_end_jd = kStart + 1, .no_step_reached = true}, {}},
        // The object meets the body between the epoch and the first step, but within the span.
        {"back in time from after an impact",
         {kSampleEpoch + 1, kSampleEpoch + 1 - 4 * 0.25, parse_step_size("-6h")},
         {},
         {},
         SurfacePass{.jd = kSampleEpoch + 0.4}},
        {"forward from before a launch",
         {kSampleEpoch - 1, kSampleEpoch, parse_step_size("6h")},
         {},
         {},
         SurfacePass{.jd = kSampleEpoch - 0.3, .km_per_s = -12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EphemerisOutcome outcome = c.outcome;
        if (c.pass) {
            EphemerisTrial trial(orbit_through(*c.pass), kSampleEpoch);
            trial.options = options_of(EphemerisType::kStateVectors);
            trial.start_jd = c.span.start_jd;
            trial.step_text = c.span.step.days < 0 ? "-6h" : "6h";
            // Four intervals of six hours cover the one-day span, which takes five steps with both
            // ends.
            trial.step_count = 5;
            outcome = trial.outcome();
            ASSERT_EQ(outcome.status, EphemerisStatus::kDone);
            ASSERT_TRUE(outcome.early_end_jd);
            // Just one line and the remark come out, so there is no vector whose time the trailer
            // could state.
            EXPECT_THAT(split_lines(read_test_file("ephemeri.txt")),
                        testing::ElementsAre(testing::_, testing::StartsWith("# The object")));
        } else {
            write_test_file("ephemeri.txt", "2459000.50000 12.000000 3\n");
        }
        append_vector_trailer("ephemeri.txt", c.span, outcome);
        const std::string text = read_test_file("ephemeri.txt");
        EXPECT_THAT(text, testing::HasSubstr("Times are all TDT\n"));
        if (!c.end_jd) {
            EXPECT_THAT(text, testing::Not(testing::HasSubstr("Ephemeris start:")));
            EXPECT_THAT(text, testing::Not(testing::HasSubstr("Ephemeris end:")));
            // Leaves before end_jd is read, as it is empty for these cases.
            continue;
        }
        EXPECT_THAT(
            text, testing::HasSubstr("Ephemeris start: " + format_time_text(kStart, kFileDateFlags) + "\n"));
        EXPECT_THAT(text, testing::HasSubstr(
                              "Ephemeris end:   " + format_time_text(*c.end_jd, kFileDateFlags) + "\n"));
    }
}

}  // namespace
}  // namespace zelvanor
