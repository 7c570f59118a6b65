/*
 * Writes a small input file, scans it for objects and checks the name, counts, dates, stations and
 * file offset found for each. The scan goes through the file once without building full records,
 * and the offset lets a later read start near the object. Directives in the file and the shared
 * object_selection both change how lines are grouped or chosen. The last test joins the two halves
 * by opening the file at the scanned offset and reading the object.
 */
#include "obs/loading/object_scan.h"

#include <gmock/gmock.h>

#include "lib/support/files.h"
#include "lib/support/text.h"
#include "obs/loading/observation_reader.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using ::testing::ElementsAre;

std::string line_of(const std::string& designation, int day = 1, const char* station = "500",
                    char note2 = 'C') {
    // Each line is 80 columns and a line break, 81 bytes, which the offset checks rely on.
    return format_text("%-12s  %c2020 01 %02d.50000 01 00 00.00 +10 00 00.0                      %s\n",
                       designation.c_str(), note2, day, station);
}

std::vector<ObjectId> scan(const std::string& contents) {
    write_test_file("input.txt", contents);
    return find_objects_in_file("input.txt").value();
}

/// "name:count" for each object.
std::vector<std::string> summary(const std::string& contents) {
    std::vector<std::string> items;
    for (const ObjectId& object : scan(contents))
        items.push_back(object.display_name + ":" + std::to_string(object.n_obs));
    return items;
}

TEST(ObjectScan, CountsTimesAndStations) {
    std::string contents = line_of("00002") + line_of("00002") + line_of("00002");
    for (const char* station : {"703", "703", "G96", "037", "568", "691", "F51"})
        contents += line_of("00001", 9, station);
    // The deleted line counts as an observation and sets the first date. The s line is a second
    // line, so neither its station nor its day 30 may show in the results.
    contents += line_of("00001", 2, "500", 'X') + line_of("00001", 30, "C51", 's');
    const std::vector<ObjectId> objects = scan(contents);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].packed_desig, "00001       ");
    EXPECT_EQ(objects[0].n_obs, 8);
    EXPECT_EQ(objects[0].deleted_or_stored, 1);
    EXPECT_EQ(objects[0].first_jd, 2458851);
    EXPECT_EQ(objects[0].last_jd, 2458858);
    // Repeats are dropped and the list ends after five codes, so F51 and 500 are missing.
    EXPECT_EQ(objects[0].station_codes, "703G96037568691");
    // Three lines precede the object, and the offset is set 100 bytes before its first line: 243 -
    // 100 = 143. For an object at the start it stops at 0.
    EXPECT_EQ(objects[0].file_offset, 3 * 81 - 100);
    EXPECT_EQ(objects[1].file_offset, 0);
    EXPECT_TRUE(scan("no observations\n").empty());
    EXPECT_FALSE(find_objects_in_file("absent.txt"));
}

TEST(ObjectScan, Directives) {
    const std::string first = line_of("     abc"), second = line_of("     K24A00B");
    EXPECT_THAT(summary("#ignore obs\n" + first + "end ignore obs\n" + second), ElementsAre("2024 AB:1"));
    // The line to be loaded starts at byte 189. Going back 100 bytes would land just before the
    // second ignored line, past the directive, and a reader would take that line as real; hence
    // offset 0.
    EXPECT_EQ(scan("#ignore obs\n" + second + second + "end ignore obs\n" + second).at(0).file_offset, 0);
    EXPECT_THAT(summary("COM = K24A00B = K24A00C\n" + first + second + first), ElementsAre("2024 AB:3"));
    EXPECT_THAT(summary("#12345U = 1998-067A, ISS\n" + line_of("     sat")), ElementsAre("1998-067A:1"));
    // The name is cut to 76 characters, whatever the length of the directive.
    EXPECT_THAT(summary("#fullname " + std::string(500, 'n') + "\n" + line_of("00433K24A00C")),
                ElementsAre(std::string(76, 'n') + ":1"));
    // The directive also applies to the lines before it, and the first object in the file gives
    // the name.
    EXPECT_THAT(summary(line_of("00002") + line_of("00001") + "#Combine all\n" + second),
                ElementsAre("(2):3"));
}

TEST(ObjectScan, AFileCombinesOnlyItsOwnObjects) {
    const std::string two_objects = line_of("00001") + line_of("00002");
    EXPECT_THAT(summary("#Combine all\n" + two_objects), ElementsAre("(1):2"));
    // A directive in one file must not carry over to the next scan.
    EXPECT_THAT(summary(two_objects), ElementsAre("(1):1", "(2):1"));
    object_selection.combine_all_name = "";  // as the option -c asks, for the whole run
    EXPECT_THAT(summary("#Combine all\n" + two_objects), ElementsAre("(1):2"));
    // A choice made for the whole run has to survive a file that carries the directive itself.
    EXPECT_THAT(summary(two_objects), ElementsAre("(1):2"));
}

TEST(ObjectScan, SelectionByPatternAndDate) {
    const std::string contents = line_of("00433") + line_of("     K24A00B", 5) + line_of("     K23C00D", 9);
    // Patterns are separated by commas and match the designation without its leading blanks.
    // K23C00D fits neither of them.
    object_selection.packed_desig_patterns = "K2?A*,00433";
    EXPECT_THAT(summary(contents), ElementsAre("2024 AB:1", "(433):1"));
    object_selection = {};
    object_selection.object_name_patterns = "202*";
    // Both remaining 202* names match, but day 9 is JD 2458858 and past the limit, while day 5 is
    // 2458854.
    object_selection.maximum_observation_jd = 2458855;
    EXPECT_THAT(summary(contents), ElementsAre("2024 AB:1"));
}

TEST(ObjectScan, NeocpUpdateInJanuaryFollowsAnObservationInDecember) {
    const auto objects =
        scan("     abc1234  C2019 12 31.50000 01 00 00.00 +10 00 00.0    ~12C0        NEOCP500\n");
    ASSERT_EQ(objects.size(), 1u);
    // An update cannot precede its observation, so January belongs to the year after 2019.
    EXPECT_EQ(objects[0].updated_jd, 2458851);  // 2020 January 2, 12:00
}

TEST(ObjectScan, AdesObjectFarIntoTheFileLoadsFromItsOffset) {
    // The heading row and the opening tag occur once, at the start, so a reader that begins at the
    // offset must still learn how to read the rows there.
    std::string psv = "permID|stn|obsTime|ra|dec\n", xml = "<ades version=\"2022\">\n";
    for (int number = 1; number <= 1000; ++number) {
        psv += format_text("%d|500|2020-01-02T03:04:05Z|10.12345|20.12345\n", number);
        xml += format_text(
            "<optical>\n<permID>%d</permID>\n<stn>500</stn>\n<obsTime>2020-01-02T03:04:05Z</obsTime>\n"
            "<ra>10.12345</ra>\n<dec>20.12345</dec>\n<remarks>%0100d</remarks>\n</optical>\n",
            number, 0);
    }
    std::string xml_with_lone_crs = xml;
    // No line feed is left, so the reader has to accept a carriage return alone as the end of a
    // line.
    replace_all_in_string(xml_with_lone_crs, "\n", "\r");
    for (const std::string& contents : {psv, xml, xml_with_lone_crs}) {
        const ObjectId last = scan(contents).back();
        // input.txt still holds the contents that scan() wrote for this round.
        const File file = open_near_object("input.txt", last);
        EXPECT_EQ(last.display_name, "(1000)");
        EXPECT_EQ(read_object_observations(file.get(), last.packed_desig, last.n_obs).size(), 1u);
    }
}

}  // namespace
}  // namespace zelvanor
