#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "tests/harness/harness.h"
#include "ui/commands/ephemeris_commands.h"

namespace zelvanor {
namespace {

TEST(VectorTrailer, EndsWhereTheStepsEnded) {
    constexpr double kStart = 2459000.5, kImpact = 2459006.75;
    const RequestedSpan forward{kStart, kStart + 36, parse_step_size("12d")};
    const RequestedSpan backward{kStart, kStart - 36, parse_step_size("-12d")};
    const struct {
        const char* what;
        RequestedSpan span;
        EphemerisOutcome outcome;
        double end_jd;
    } cases[] = {
        {"every step", forward, {}, forward.end_jd},
        {"a hit on the way", forward, {.early_end_jd = kImpact}, kImpact},
        {"a hit before the start", forward, {.early_end_jd = kStart - 1}, kStart},
        {"back in time to a launch", backward, {.early_end_jd = kStart - 5}, kStart - 5},
        {"a launch after the start", backward, {.early_end_jd = kStart + 1}, kStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_test_file("ephemeri.txt", "2459000.50000 12.000000 3\n");
        append_vector_trailer("ephemeri.txt", c.span, c.outcome);
        const std::string text = read_test_file("ephemeri.txt");
        EXPECT_THAT(
            text, testing::HasSubstr("Ephemeris start: " + format_time_text(kStart, kFileDateFlags) + "\n"));
        EXPECT_THAT(text, testing::HasSubstr(
                              "Ephemeris end:   " + format_time_text(c.end_jd, kFileDateFlags) + "\n"));
    }
}

}  // namespace
}  // namespace zelvanor
