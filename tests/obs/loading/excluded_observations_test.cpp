/*
 * Loads observations of one designation, changes is_included on some records, writes excluded.txt,
 * then reads the file or loads again to see the effect. The file links the steps: a load takes its
 * exclusions and outlier limit from the section of its own designation, and a write replaces that
 * section while keeping the other. The writer returns how many observations it listed, or nullopt
 * when it could not write.
 */
#include "obs/loading/excluded_observations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "obs/loading/load_options.h"
#include "tests/harness/load_file.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

using testing::EndsWith;
using testing::StartsWith;

// K14A00AB begins with the designation under test and lists the same observation, so matching by
// prefix would wrongly pick up its limit of 9.
constexpr std::string_view kOtherSection =
    "A remark\n# K14A00AB Banned obs file written long ago UTC\n# Outlier rejection 9\n"
    "G96 56658.263348 083.148125 +13.995833\n";

TEST(ExcludedObservations, ComeBackInTheNextLoadWithoutTheirTwins) {
    load_options.daylight_check_enabled = false;
    const std::string text = file_of({edited_line({{16, "1850"}, {45, "-05 30 00.0"}}),           //
                                      line_at("100"), edited_line({{29, "100"}, {73, "abc  "}}),  //
                                      kPlainLine, edited_line({{71, "R"}})});
    std::vector<ObservationRecord> observations = load_observation_text(text);
    ASSERT_EQ(observations.size(), 5U);
    // Records come in time order: 0 is the one of 1850, 1 and 2 share day .26100, 3 and 4 share
    // .26257. One of each pair is excluded.
    for (const int index : {0, 1, 4})
        observations[index].is_included = false;
    EXPECT_EQ(write_excluded_obs_file(observations), 3);

    const std::string file = read_test_file("excluded.txt");
    EXPECT_THAT(file, StartsWith("# K14A00A Banned obs file written "));
    // Times are MJD in TT: day .26257 plus 67.184 s gives 56658.263348. Ref or Band tells an entry
    // from a twin with the same time, place and station.
    EXPECT_THAT(file, EndsWith(" 083.148125 -05.500000\n"
                               "G96 56658.261778 083.148125 +13.995833 Ref abc  \n"
                               "G96 56658.263348 083.148125 +13.995833 Band R\n"));
    const std::vector<ObservationRecord> again = load_observation_text(text);
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].is_included, observations[i].is_included) << i;
        EXPECT_EQ(is_never_included(again[i]), !observations[i].is_included) << i;
    }
}

TEST(ExcludedObservations, ARewriteKeepsOtherSectionsAndTheOutlierLimit) {
    write_test_file("excluded.txt",
                    std::string(kOtherSection) +
                        "# K14A00A Banned obs file written long ago UTC\n# Outlier rejection 4.5\n"
                        "G9\nG96 56658.263348 083.148125 +13.995833\n");
    std::vector<ObservationRecord> observations = load_observation_text(file_of({kPlainLine}));
    EXPECT_FALSE(observations.at(0).is_included);
    EXPECT_EQ(working_outlier_limit, 4.5);

    observations[0].is_included = true;
    // Zero is a successful write with nothing to list, and the section's heading and limit stay in
    // the file.
    EXPECT_EQ(write_excluded_obs_file(observations), 0);
    EXPECT_THAT(read_test_file("excluded.txt"), StartsWith(std::string(kOtherSection)));
    EXPECT_THAT(read_test_file("excluded.txt"), EndsWith(" UTC\n# Outlier rejection 4.5\n"));

    // This designation has no section, so the limit must return to 3 instead of staying at the 4.5
    // of the earlier load.
    observations = load_observation_text(file_of({edited_line({{12, "B"}})}));
    EXPECT_TRUE(observations.at(0).is_included);
    EXPECT_EQ(working_outlier_limit, 3);
}

TEST(ExcludedObservations, AFailedWriteIsReported) {
    const std::vector<ObservationRecord> observations =
        load_observation_text(file_of({edited_line({{65, "x"}})}));
    // A directory of that name keeps the file from being opened for writing.
    mkdir("excluded.txt", 0700);
    EXPECT_EQ(write_excluded_obs_file(observations), std::nullopt);
    EXPECT_EQ(shown_messages().size(), 1U);
}

}  // namespace
}  // namespace zelvanor
