/*
 * Checks how a station code becomes a place and a description. The answer may come from the
 * station list, the rover file, header lines, coordinates in the code itself or a freshly fetched
 * list. Tests put their files, header lines or fetch program in place before the lookups that
 * depend on them.
 */
#include "obs/stations/observatory_codes.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/stations/header_details.h"
#include "obs/stations/rover_table.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

double latitude_of(std::string_view code) {
    return lookup_observer_station(code).station.lat * kDegreesPerRadian;
}

/// Installs a fetch program that notes its URL and delivers `document`.
void serve_station_list(const std::string& document) {
    write_test_file("served.txt", document);
    // The script gets the output path as its first argument and the URL as its second. Appending
    // each URL on its own line lets a test count the downloads.
    write_test_file("fetcher", "#!/bin/sh\necho \"$2\" >> requests.txt\ncp served.txt \"$1\"\n");
    // The script is run directly as a program, so it needs execute permission.
    chmod("fetcher", 0700);
    set_setting("MPC_GRAB_PROGRAM", "./fetcher");
}

TEST(ObservatoryCodes, EveryKindOfCodeIsResolvedAndDescribed) {
    // Two names can lead to one place with different statuses, as SE2 and @9002 do. An unknown
    // code is cut to four characters in its message, and "%s%n" must come out as plain text, not
    // act as a format.
    const struct {
        const char* code;
        int status;
        const char* description;
    } cases[] = {
        {"568", 3, "Maunakea  (N19.826100 W155.472200)  Hawaii"},
        {"500", 3, "Geocentric"},
        {"C51", kStationNameOnly, "WISE"},
        {"Lun", 10, "Centre of the Moon"},
        {"SE2", 9002, "Sun-Earth L2"},
        {"@9002", 0, "Sun-Earth L2"},
        {"Ast1", 100, "Ceres"},
        {"30.2S 289.5E 2000 m", 3, "User-supplied observer  Chile"},
        {"Ast999999", kStationUnknown, "No information about station 'Ast9'"},
        {"%s%n", kStationUnknown, "No information about station '%s%n'"},
    };
    for (const auto& c : cases) {
        const StationDescription found = station_description(c.code);
        EXPECT_EQ(found.status, c.status) << c.code;
        EXPECT_EQ(found.text, c.description);
    }
    EXPECT_THAT(find_station_line("Maunakea").value_or(""), StartsWith("568"));
    EXPECT_THAT(find_station_line("Rubin").value_or(""), StartsWith("X05"));
    EXPECT_FALSE(find_station_line("Atlantis"));
}

TEST(ObservatoryCodes, GeodeticLineOverridesTheList) {
    // The list alone would put A01 near 45 degrees north, from 0.705 over 0.707. A result of -20
    // can only come from the rover line.
    write_test_file("ObsCodes.html", "A01  10.000000.707000+0.705000Listed\n");
    write_test_file("rovers.txt", "A01 ! 10 -20 0                                 Corrected\n");
    EXPECT_NEAR(latitude_of("A01"), -20, 1e-12);
}

TEST(ObservatoryCodes, TemporaryCodeComesFromTheHeader) {
    // "50 30" is degrees and minutes, giving 50.5. The unreadable longitude before it must not
    // stop the good line from setting the place.
    for (const char* line :
         {"COD XXX Garden @5", "COM Long. nowhere", "COM Long. 10 E, Lat. 50 30 N, Alt. 80m",
          "COD 24c Backyard", "COM Long. 10 E, Lat. 40 N, Alt. 80m"})
        add_obs_details_line(line);
    // A roving code that no site of the file has taken keeps the header's place under the rovers' name.
    const struct {
        const char* code;
        double latitude;
        const char* description;
    } cases[] = {{"XXX", 50.5, "Garden @5  (N50.5"},
                 {"24c", 40, "Roving observer  (N40."},
                 {"24d", 0, "Roving observer"}};
    for (const auto& c : cases) {
        EXPECT_NEAR(latitude_of(c.code), c.latitude, 1e-12) << c.code;
        EXPECT_EQ(lookup_observer_station(c.code).status, kStationOnEarth) << c.code;
        EXPECT_THAT(station_description(c.code).text, StartsWith(c.description));
    }
    // Each code is looked up more than once, yet one message in all is expected.
    EXPECT_THAT(shown_messages(), ElementsAre(HasSubstr("XXX")));
}

TEST(ObservatoryCodes, EveryRoverGetsACodeThatLeadsBackToIt) {
    std::vector<std::string> codes;
    // The 1665 codes are 1 for "247" itself, 52 for "24a" to "24Z", and 26 * 62 for a capital
    // followed by a digit or letter. Entry 53 is thus "2A0" and entry 64 "2AB". Steps of 0.01
    // degree keep the places distinct.
    for (int i = 0; i < 1665; ++i) {
        codes.push_back(assign_rover_code("247", {10, 1 + i * 0.01, 0}).value_or(""));
        ASSERT_NEAR(latitude_of(codes.back()), 1 + i * 0.01, 1e-9) << codes.back();
    }
    EXPECT_THAT((std::vector{codes[0], codes[2], codes[27], codes[64], codes.back()}),
                ElementsAre("247", "24b", "24A", "2AB", "2Zz"));
    // The table is full by now, but this place is within 0.0002 degree of entry 64 and reuses it.
    // Station 270 spells the same entry with a small middle letter. A place far from the others,
    // as below, gets no code.
    EXPECT_EQ(assign_rover_code("270", {10.0002, 1.64, 20}), "2aB");
    EXPECT_FALSE(assign_rover_code("247", {20, 0, 0}));
}

TEST(ObservatoryCodes, MissingCodeDownloadsTheListOncePerDelay) {
    serve_station_list("500   0.000000.000000+0.000000Geocentric\nZ99  10.000000.707000+0.705000New\n");
    EXPECT_EQ(lookup_observer_station("zzz").status, kStationUnknown);
    EXPECT_EQ(lookup_observer_station("Z99").status, kStationOnEarth);
    EXPECT_EQ(lookup_observer_station("Z98").status, kStationUnknown);
    // Two codes are absent even from the served list, yet a single request is logged: a further
    // miss within the delay does not fetch again.
    EXPECT_EQ(read_test_file("requests.txt"), "https://www.minorplanetcenter.net/iau/lists/ObsCodes.html\n");
}

TEST(ObservatoryCodes, ErrorPageDoesNotReplaceTheList) {
    serve_station_list("<html>Service unavailable</html>\n");
    const std::string before = read_test_file("ObsCodes.htm");
    EXPECT_EQ(lookup_observer_station("Z99").status, kStationUnknown);
    // Without proof that the fetch ran, an unchanged list would show nothing.
    EXPECT_NE(read_test_file("requests.txt"), "");
    EXPECT_EQ(read_test_file("ObsCodes.htm"), before);
}

TEST(ObservatoryCodes, StarterListCoversTheExample) {
    // Offset 77 is column 78, where the three-character station code of an 80-column observation
    // line begins.
    for (const std::string& line : split_lines(read_test_file(source_file("examples/12893.txt"))))
        ASSERT_EQ(lookup_observer_station(slice(line, 77)).status, kStationOnEarth) << line;
}

}  // namespace
}  // namespace zelvanor
