#include <gmock/gmock.h>

#include "lib/support/settings.h"
#include "lib/time/time_scales.h"
#include "output/ephemeris/step_text.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr double at_time(double hours, double minutes) {
    return kSampleEpoch + (hours + minutes / 60) / kHoursPerDay;
}

std::vector<std::string> step_times(EphemerisTrial& trial) {
    std::vector<std::string> times;
    for (const EphemerisEntry& entry : trial.entries())
        times.push_back(entry.text("ISO_time"));
    return times;
}

TEST(StepText, GivesDaysUnitAndDecimals) {
    const struct {
        const char* text;
        double days;
        char unit;
        int decimals;
    } cases[] = {{"1h", 1. / 24, 'h', 0},    {"1.5H", 0.0625, 'h', 1}, {"-2d", -2, 'd', 0},
                 {"10", 10, 'd', 0},         {".25w", 1.75, 'w', 2},   {"1y", 365.25, 'y', 0},
                 {"30min", 1. / 48, 'm', 0}, {"864s", 0.01, 's', 0}};
    for (const auto& c : cases) {
        const StepSize step = parse_step_size(c.text);
        EXPECT_DOUBLE_EQ(step.days, c.days) << c.text;
        EXPECT_EQ(step.unit, c.unit) << c.text;
        EXPECT_EQ(step.decimals, c.decimals) << c.text;
    }
    for (const char* unusable : {"", "0", "5 h", "5x", "h", "nan", "1e308y"})
        EXPECT_EQ(parse_step_size(unusable).days, 0) << unusable;
}

TEST(StepText, NiceStepsEndOnRoundTimes) {
    const struct {
        double wanted_minutes;
        bool backwards;
        double expected;
    } cases[] = {{20, false, at_time(10, 30)},
                 {20, true, at_time(10, 0)},
                 {60, false, at_time(11, 0)},
                 {60, true, at_time(10, 0)},
                 {0.01, false, at_time(10, 17)}};
    for (const auto& c : cases)
        EXPECT_NEAR(round_to_nice_step(c.wanted_minutes / kMinutesPerDay, c.backwards, at_time(10, 17)),
                    c.expected, 1e-8)
            << c.wanted_minutes;
}

TEST(StepTimes, FixedStepsMayBeRoundedAndRunBackwards) {
    EphemerisTrial trial(sample_orbit(), kSampleEpoch);
    trial.start_jd = at_time(10, 17);
    trial.step_count = 2;
    trial.step_text = "1h";
    EXPECT_THAT(step_times(trial), ElementsAre("2020-01-01T10:17:00Z", "2020-01-01T11:17:00Z"));
    trial.options = kEphemRoundToStep;
    EXPECT_THAT(step_times(trial), ElementsAre("2020-01-01T10:00:00Z", "2020-01-01T11:00:00Z"));
    trial.step_text = "-1h";
    EXPECT_THAT(step_times(trial), ElementsAre("2020-01-01T10:00:00Z", "2020-01-01T09:00:00Z"));
}

TEST(StepTimes, TheSameInstantOnEitherScaleGivesTheSamePlace) {
    EphemerisTrial trial(sample_orbit(), kSampleEpoch);
    trial.location = "G96";
    const double ra = trial.at(kSampleEpoch)["RA"];
    set_setting("TT_EPHEMERIS", "1");
    EXPECT_NEAR(trial.at(kSampleEpoch + 69.184 / kSecondsPerDay)["RA"], ra, 1e-9);
    EXPECT_THAT(trial.lines()[1], testing::StartsWith("Date (TT)"));
}

TEST(StepTimes, AFileOfTimesObeysItsOptions) {
    write_test_file(
        "my times",
        "# 2020 1 9\n2020 Jan 2 12:00\nnot a time\n\nOPTION D\nOPTION C 7\nfield 2020-01-05T03:00\nx\n"
        "OPTION C -3\nOPTION T\n2020 1 3 0:01:09.184\n");
    EphemerisTrial trial(sample_orbit(), kSampleEpoch);
    trial.step_text = "t  my times";
    EXPECT_THAT(step_times(trial),
                ElementsAre("2020-01-05T03:00:00Z", "2020-01-03T00:00:00Z", "2020-01-02T12:00:00Z"));
    set_setting("TT_EPHEMERIS", "1");
    EXPECT_EQ(step_times(trial).at(1), "2020-01-03T00:01:09Z");

    trial.step_text = "t absent";
    EXPECT_THAT(trial.lines(), testing::Contains(HasSubstr("No ephemeris output.")));
    EXPECT_THAT(shown_messages(), ElementsAre("'absent' not found\n"));
}

TEST(StepTimes, ObservationStepsReproduceTheComputedPositions) {
    EphemerisTrial trial(sample_orbit(), kSampleEpoch);
    trial.records = sample_observations(trial.variants[0], 4, 20);
    ObservationRecord& from_orbit = trial.records[2];
    std::copy_n("C51", 4, from_orbit.mpc_code);
    from_orbit.note2 = 'S';
    from_orbit.obs_posn.z += 0.001;
    set_locs(trial.variants[0], kSampleEpoch, trial.records);
    trial.step_text = "Obs";
    const std::vector<EphemerisEntry> entries = trial.entries();
    ASSERT_EQ(entries.size(), 4u);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NEAR(utc_to_tt_jd(entries[i]["JD"]), trial.records[i].jd, 1e-8);
        EXPECT_NEAR(entries[i]["Dec"], trial.records[i].computed_dec * kDegreesPerRadian, 1e-8);
    }
    trial.step_text = "Obs2";
    trial.step_count = 50;
    EXPECT_EQ(trial.entries().size(), 4u);
}

TEST(StepTimes, AdaptiveStepsKeepToTheirAngleInEitherDirection) {
    for (const double angle : {0.01, -0.01}) {
        EphemerisTrial trial(sample_orbit(), kSampleEpoch);
        trial.step_text = format_text("a%g", angle);
        trial.step_count = 6;
        trial.options = kEphemSpaceVelocity;
        const std::vector<EphemerisEntry> entries = trial.entries();
        ASSERT_EQ(entries.size(), 6u);
        for (size_t i = 1; i < entries.size(); ++i) {
            const EphemerisEntry& from = entries[i - 1];
            const double km = (entries[i]["JD"] - from["JD"]) * kSecondsPerDay * from["svel"];
            EXPECT_THAT(km / (from["delta"] * kKmPerAu) / angle,
                        testing::AllOf(testing::Gt(0.25), testing::Le(1)));
            EXPECT_EQ(entries[i].name, std::to_string(i));
        }
    }
}

}  // namespace
}  // namespace zelvanor
