#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/fitting/magnitude_law.h"
#include "lib/support/bounded_text.h"
#include "lib/support/files.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "output/elements/write_elements.h"
#include "output/ephemeris/ephemeris_json.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::HasSubstr;
using testing::Not;

struct SideFiles : testing::Test {
    EphemerisTrial trial{sample_orbit(), kSampleEpoch};

    SideFiles() {
        fixed_absolute_magnitude = 15;
        trial.records = sample_observations(trial.variants[0], 5, 20);
        for (ObservationRecord& obs : trial.records)
            strlcpy(obs.packed_id, "../\"%t\\     ");
        trial.variants.push_back(add_scaled(trial.variants[0], 1e-4, {0, 0, 1}));
        trial.variants.push_back(add_scaled(trial.variants[0], -1e-4, {0, 0, 1}));
        trial.location = "G96";
    }
};

/// Whether Python reads a file as JSON, without repeated keys or NaN, and finds `claim` true of it as `d`.
bool json_satisfies(const std::string& name, const std::string& claim) {
    write_test_file("check.py",
                    "import json\n"
                    "def unique(pairs):\n"
                    "    assert len(dict(pairs)) == len(pairs)\n"
                    "    return dict(pairs)\n"
                    "d = json.load(open('" +
                        name +
                        "'), object_pairs_hook=unique, parse_constant=int)\n"
                        "assert " +
                        claim + "\n");
    return std::system("/usr/bin/python3 check.py") == 0;
}

TEST(EphemerisJson, WordsBecomeValidValues) {
    const char* const cases[][3] = {{"mag", "+05.30", "5.30"},
                                    {"mag", "-0.25", "-0.25"},
                                    {"lat", "-07.5", "-7.5"},
                                    {"az", "007", "7"},
                                    {"az", "000", "0"},
                                    {"r", "12.", "12"},
                                    {"r", "-nan", "null"},
                                    {"SNR", "null", "null"},
                                    {"SNR", "1.2k", "\"1.2k\""},
                                    {"RGB", "001234", "\"001234\""},
                                    {"Dec60", "-01_02_03.4", "\"-01 02 03.4\""}};
    for (const auto& [key, word, expected] : cases)
        EXPECT_EQ(ephemeris_json_value(key, word), expected);
}

TEST_F(SideFiles, BothDocumentsAreStrictJsonWithEveryColumn) {
    set_setting("RADAR_G96", "450000,18,1,20,1");
    write_elements(trial.variants[0], kSampleEpoch, kSampleEpoch, trial.records, "", 5, false, 0);
    trial.options = kEveryColumn;
    trial.step_text = "6h";
    trial.step_count = 4;
    ASSERT_EQ(trial.run(), EphemerisStatus::kDone);
    EXPECT_TRUE(
        json_satisfies("ephemeri.json", "[len(e) for e in d['ephemeris']['entries'].values()] == [51] * 4"));
    EXPECT_TRUE(json_satisfies("combined.json",
                               "[(o['ephemeris']['count'], o['observations']['count']) for o in "
                               "d['objects'].values()] == [(4, 5)]"));
}

TEST_F(SideFiles, BothDocumentsSayWhereAndWhyTheStepsEndedEarly) {
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    trial.variants = {orbit_through({.jd = kSampleEpoch + 0.4})};
    write_elements(trial.variants[0], kSampleEpoch, kSampleEpoch, trial.records, "", 5, false, 0);
    trial.step_text = "6h";
    trial.step_count = 4;
    ASSERT_EQ(trial.run(), EphemerisStatus::kDone);
    // The pass is at 09:36:00 TT, when TT - UTC was 69.184 s.
    const std::string is_the_pass =
        "e['event'] == 'impact' and e['body'] == 'Earth' and "
        "abs(e['jd'] - (2458849.9 - 69.184 / 86400)) < 1e-6 and "
        "e['iso'][:19] == '2020-01-01T09:34:50'";
    EXPECT_TRUE(
        json_satisfies("ephemeri.json", "(d['ephemeris']['count'], d['ephemeris']['n_steps']) == (2, 4)"));
    EXPECT_TRUE(
        json_satisfies("ephemeri.json", "[" + is_the_pass + " for e in [d['ephemeris']['end']]] == [True]"));
    EXPECT_TRUE(json_satisfies("combined.json",
                               "[" + is_the_pass +
                                   " for e in [o['ephemeris']['end'] for o in d['objects'].values()]]"
                                   " == [True]"));
}

TEST_F(SideFiles, ALineFromBeforeTheStartEndsTheEntriesAndIsKeptForDiagnosis) {
    const std::string lines = format_text("%f 1\n%f 2\n", kSampleEpoch, kSampleEpoch - 5);
    write_test_file("alt.txt", lines);
    trial.orbits = trial.variants;
    const std::string_view keys[] = {"JD", "r"};
    write_ephemeris_json(make_ephemeris_plan(trial), keys, open_program_file("alt.txt", "rb").get(), 2);
    EXPECT_TRUE(json_satisfies("ephemeri.json", "list(d['ephemeris']['entries']) == ['0']"));
    EXPECT_EQ(read_test_file("ephem.err"), lines);
}

TEST_F(SideFiles, OneThatIsOffOrUnwritableDoesNotStopTheEphemeris) {
    EXPECT_EQ(trial.entries().size(), 1u);
    EXPECT_EQ(read_test_file("combined.json"), "");  // there is no "elements.json"

    write_test_file("ephemeri.json", "old");
    set_setting("WIN_JSON_EPHEM_NAME", "none");
    EXPECT_EQ(trial.run(), EphemerisStatus::kDone);
    EXPECT_EQ(read_test_file("ephemeri.json"), "old");

    set_setting("ALT_EPHEM_FILENAME", "no/such/place");
    set_setting("OFFSET_FILES", "ephemeri.json/%t");
    trial.options = kEphemPositionSigma;
    trial.step_count = 3;
    EXPECT_EQ(trial.lines().size(), 6u);
    EXPECT_THAT(shown_messages(),
                testing::ElementsAre(HasSubstr("no/such/place"), HasSubstr("ephemeri.json/")));
}

TEST_F(SideFiles, OffsetListsStayInTheirDirectory) {
    set_setting("OFFSET_FILES", "off/%p_%c_%t.txt");
    trial.options = kEphemPositionSigma;
    const EphemerisEntry entry = trial.at(kSampleEpoch + 0.25);
    const std::vector<std::string> lines = split_lines(read_test_file("off/_._\"%t\\_G96_202001010600.txt"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "# JD 2458849.750000 = 2020 Jan  1  6:00");
    EXPECT_THAT(lines[2],
                testing::StartsWith(format_text("# 3 points; %.1f x 0.0 ellipse at ", entry["sigPos"])));
    EXPECT_NEAR(text_to_double(split_words(lines[2]).back()), 180 - entry["sigPA"], 0.6);
    EXPECT_EQ(lines[3], "0.0 0.0");
    EXPECT_NEAR(text_to_double(split_words(lines[4]).back()), 1e-4 / entry["delta"] * kArcsecPerRadian, 0.3);
}

TEST_F(SideFiles, ExplanationsFollowTheColumnsShown) {
    trial.options = kEphemExplanations | kEphemSnr | kEphemNoDelta;
    trial.run();
    EXPECT_THAT(read_test_file("ephemeri.txt"),
                testing::AllOf(HasSubstr("\nTelescope primary diameter assumed"), HasSubstr("\nSNR "),
                               HasSubstr("\nelong "), Not(HasSubstr("\ndelta ")), Not(HasSubstr("\nExpT ")),
                               Not(HasSubstr("\n#")), Not(HasSubstr("\n;"))));
}

}  // namespace
}  // namespace zelvanor
