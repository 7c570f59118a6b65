/*
 * Checks the residual file and the station details at its end, where observers, measurers and
 * telescopes are gathered from a record's header lines and from progcode.txt, details.txt and
 * scopes.txt. The tests write those files first and then format the records. details_of keeps the
 * line breaks for the test of wrapping, while unwrapped_details_of joins the words with single
 * blanks so that other tests don't depend on where a line ends.
 */
#include "output/observations/residual_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/support/settings.h"
#include "output/observations/station_details.h"
#include "tests/harness/harness.h"
#include "tests/output/observations/sample_records.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

std::string details_of(const Observations& observations) {
    std::string text;
    write_station_details(text, observations);
    return text;
}

/// The paragraphs without their line breaks and double blanks.
std::string unwrapped_details_of(const Observations& observations) {
    // The text is kept in a variable because the loop below works on views of words.
    const std::string text = details_of(observations);
    std::string joined;
    for (const std::string_view word : split_words(text))
        joined.append(" ").append(word);
    return joined;
}

TEST(ResidualFile, FillsColumnsDownwardMasksPrivateCellsAndSortsStations) {
    // Four records fill two rows, the first two going into the left column. The third is marked
    // private, so dashes replace its values but its cell remains.
    const Observations observations = {record_from_station("G96"), record_from_station("568"),
                                       record_of(edited_line({{73, "!!   "}})), record_from_station("703")};
    ASSERT_TRUE(
        write_residual_file(kResidualFileName, observations, residual_file_format(kResidualLineFormBits)));
    const std::string text = read_test_file(kResidualFileName);
    EXPECT_THAT(text, testing::StartsWith("140101 G96  .50+  1.5-    ------ --- ----- -----    \n"
                                          "140101 568  .50+  1.5-    140101 703  .50+  1.5-    \n"
                                          "\nStation data:\n(568) Maunakea"));
    EXPECT_LT(text.find("\n(703) "), text.find("\n(G96) "));
    // Two of the records are from G96, yet the station must be listed once.
    EXPECT_EQ(text.find("(G96)"), text.rfind("(G96)"));
}

TEST(StationDetails, HeaderLinesComeFirstAndEachFileFillsWhatIsLeft) {
    write_test_file("progcode.txt", "COD 568 1\nMEA X. Other\nCOD 568 2\nOBS Y. Late\nMEA C. Lee\n");
    write_test_file("details.txt", "COD 568\nMEA Z. Late\nCOD 703\nTEL elsewhere\n");
    // Of the dated telescopes, the one valid from 2010 to 2015 covers the observation of January
    // 2014. An unreadable period before it must not get in the way, and a COD line may name
    // several stations.
    write_test_file("scopes.txt",
                    "COD 033 568\nCOM Valid: nonsense\nCOM Valid: 2010 Jan 1 - 2015 Jan 1\nTEL 2-m\n"
                    "COM Valid: 2015 Jan 1 - 2030 Jan 1\nTEL 3-m\nCOD 568\nTEL 4-m\n");
    const std::string_view header[] = {"COD 568", "OBS A. Smith, B. Jones", "OBS B. Jones"};
    Observations observations = {record_from_station("568", "2")};
    observations[0].obs_details = header;
    // The header settles the observers, with the repeated name dropped. The measurer comes from
    // the progcode.txt entry for program 2, so the one in details.txt is too late, and the
    // telescope is left to scopes.txt.
    EXPECT_THAT(unwrapped_details_of(observations),
                EndsWith(". Observers A. Smith, B. Jones. Measurer C. Lee. 2-m."));

    // With this setting, just the details from the record's own header remain.
    set_setting("SUPPRESS_DETAILS", "0");
    EXPECT_THAT(unwrapped_details_of(observations), EndsWith(". Observers A. Smith, B. Jones."));
}

TEST(StationDetails, MissingFileIsReportedAndObserversAreNotRepeatedAsMeasurers) {
    std::remove("progcode.txt");
    write_test_file("details.txt", "COD 568\nOBS A. Smith\nMEA A. Smith.\n");
    // The final period in the MEA line must not make it a different name, or the observer would
    // appear again as measurer.
    EXPECT_THAT(unwrapped_details_of({record_from_station("568")}), EndsWith(". Observer A. Smith."));
    EXPECT_THAT(shown_messages(), testing::ElementsAre(HasSubstr("progcode.txt")));
}

TEST(StationDetails, WrapsAt78ColumnsAndSurvivesEndlessWords) {
    std::string names = "OBS A. Observer0";
    for (int i = 1; i < 40; ++i)
        append_format(names, ", A. Observer%d", i);
    const std::string long_word(100, 'w');
    write_test_file("details.txt",
                    file_of({"COD 568", names, "TEL " + long_word + " " + std::string(900, 'x')}));
    const std::vector<std::string> lines = split_lines(details_of({record_from_station("568")}));
    // The indexes below subtract 2 from the size, which would wrap around for a shorter result.
    ASSERT_GT(lines.size(), 5u);
    // A word wider than the limit gets a line to itself and is not broken, so the loop below
    // leaves out the last two lines. The list of 40 names has to be cut short before its last one.
    EXPECT_EQ(lines[lines.size() - 2], "   " + long_word);
    for (size_t i = 0; i < lines.size() - 2; ++i) {
        EXPECT_LE(lines[i].size(), 78u);
        EXPECT_EQ(lines[i].starts_with("   "), i > 0);
        EXPECT_THAT(lines[i], Not(HasSubstr("Observer39")));
    }
}

TEST(StationDetails, NamesAreComparedWhole) {
    std::string list = "B. Jones";
    add_names_to_list(list, "A. Smith,  B. Jones, B. Jo,");
    // "B. Jo" is the beginning of a name already in the list and must still be added. The double
    // blank and the trailing comma produce no empty names.
    EXPECT_EQ(list, "B. Jones, A. Smith, B. Jo");
}

}  // namespace
}  // namespace zelvanor
