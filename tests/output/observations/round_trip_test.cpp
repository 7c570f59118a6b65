// What we write of observations, we read back unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/support/settings.h"
#include "obs/loading/load_options.h"
#include "output/observations/ades_writer.h"
#include "output/observations/observation_file.h"
#include "output/observations/residual_file.h"
#include "tests/harness/load_file.h"
#include "tests/output/observations/sample_records.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;
using testing::HasSubstr;

// The digits replace the last three decimals of the day, so "300" turns .26257 into .26300. They
// have to agree with the time in the second line that follows.
std::string first_of_pair(std::string_view digits, std::string_view note2, std::string_view station) {
    return edited_line({{15, note2}, {29, digits}, {78, station}});
}

/// One observation of each kind that needs more than its own line.
Observations load_mixed_sample() {
    // Nine observations come out, in rising order of time, so that records can be compared by
    // index after reading. They cover tilted, untilted and circular error ellipses, an excluded
    // observation, spacecraft with and without a velocity line, positions in both units, and
    // roving observers on either side of the equator.
    load_options.daylight_check_enabled = false;
    return load_observation_text(file_of({
        "COM Posn sigma 0.8 0.3 tilt 35",
        edited_line({{29, "001"}, {39, "30"}}),
        "COM Posn sigma 1.2 2.5 tilt -70",
        line_at("050"),
        "COM Posn sigma 0.25 0.6",
        line_at("101"),
        "COM Posn sigma 0.5",
        edited_line({{29, "150"}, {65, "x18   "}}),
        first_of_pair("257", "S", "C51"),
        "     K14A00A  s2014 01 01.26257 1 -  551.3444 + 4903.6299 - 4323.0672        C51",
        "COM vel (km/s) 2014 01 01.262  +1.5 -7.25 0.125 250",
        first_of_pair("300", "S", "250"),
        "     K14A00A  s2014 01 01.26300 1 -  551.3444 + 4903.6299 - 4323.0672        250",
        "COM Offset center 10",
        "COM vel (km/s) 2014 01 01.262  +21.5 -17.25 3.125 C49",
        first_of_pair("400", "S", "C49"),
        "     K14A00A  s2014 01 01.26400 2 +0.55134440 -0.79036299 -0.12323067        C49",
        first_of_pair("500", "V", "247"),
        "     K14A00A  v2014 01 01.26500 1 272.14694  +42.96059    120                247",
        first_of_pair("600", "V", "247"),
        "     K14A00A  v2014 01 01.26600 1 009.50000  -03.25000   2000                247",
    }));
}

Observations expect_same_after_reading(const Observations& written, const char* file_name) {
    const Observations read = load_observation_text(read_test_file(file_name));
    // A different size is recorded but doesn't stop the function, which returns a value and so
    // can't use ASSERT_EQ. The loop therefore runs to the shorter of the two sizes.
    EXPECT_EQ(read.size(), written.size());
    for (size_t i = 0; i < std::min(read.size(), written.size()); ++i) {
        SCOPED_TRACE(format_text("%s, record %zu", file_name, i));
        // Measurements are compared within the precision of the files, the fields after them
        // exactly. Exclusion is left to the caller.
        expect_same_measurement(written[i], read[i]);
        EXPECT_STREQ(read[i].mpc_code, written[i].mpc_code);
        EXPECT_EQ(read[i].astrometric_net, written[i].astrometric_net);
        EXPECT_EQ(read[i].mag_precision, written[i].mag_precision);
    }
    return read;
}

TEST(RoundTrip, ObservationFileKeepsEllipsesObserversAndExclusions) {
    Observations written = load_mixed_sample();
    ASSERT_EQ(written.size(), 9u);
    written[1].is_included = false;
    // This record was read from a line with an 'x' in column 65. Including it again shows that the
    // file follows the flag and not the mark that was read.
    written[3].is_included = true;
    // The sigma columns share the remark area with the exclusion mark, so both settings must bring
    // back the same ellipses and flags.
    for (const bool sigma_columns : {false, true}) {
        show_sigmas_in_obs_lines = sigma_columns;
        ASSERT_TRUE(write_observation_file(written, false, 0));
        const Observations read = expect_same_after_reading(written, "observe.txt");
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].is_included, i != 1) << i;
    }
    EXPECT_THAT(shown_messages(), testing::IsEmpty());
}

TEST(RoundTrip, AdesFileKeepsEllipsesAndObservers) {
    const Observations written = load_mixed_sample();
    ASSERT_TRUE(write_ades_file("observe.xml", written));
    EXPECT_TRUE(xmllint_accepts({"observe.xml"}));
    // The longitude 009.50000 loses its leading zeros, and the latitude -03.25000 keeps its sign.
    EXPECT_THAT(read_test_file("observe.xml"),
                HasSubstr("<pos1>9.50000</pos1>\n        <pos2>-3.25000</pos2>"));
    expect_same_after_reading(written, "observe.xml");
    EXPECT_THAT(shown_messages(), testing::IsEmpty());
}

TEST(RoundTrip, ObservationFileKeepsTheUsersChoiceOfRadarPairs) {
    const ObservationRecord radar = radar_record();
    std::string marked(radar.radar_line);
    // Column 13 of the first radar line carries the user's choice, and '-' there means that the
    // pair is excluded. The string must outlive the loop, which holds views of it.
    marked[12] = '-';
    for (const std::string_view first_line : {radar.radar_line, std::string_view(marked)}) {
        Observations written = load_observation_text(
            file_of({first_line, radar.second_line, edited_line({{16, "2014 01 01.380000"}})}));
        ASSERT_EQ(written.size(), 2u);
        // Flipping the flag makes the written mark differ from the one that was read: the plain
        // pair must come back excluded and the marked pair included. The optical observation after
        // it must not be affected.
        written[0].is_included = !written[0].is_included;
        write_observation_file(written, false, 0);
        const Observations read = load_observation_text(read_test_file("observe.txt"));
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].is_included, first_line == marked);
        EXPECT_TRUE(read[1].is_included);
    }
}

TEST(RoundTrip, AdesFileKeepsTheTwoPackedFormsOfANumberedObjectTogether) {
    // Both records are of number 00433, one with a provisional designation packed behind it and
    // one without. The comparison after reading includes the count, so losing either of them would
    // show.
    const Observations written = {record_of(edited_line({{1, "00433J56P00C"}})),
                                  record_of(edited_line({{1, "00433       "}, {29, "300"}}))};
    write_ades_file("observe.xml", written);
    expect_same_after_reading(written, "observe.xml");
    // This overwrites the file, so it has to come after the reading above. Alone, the first record
    // must show its full packed form.
    write_ades_file("observe.xml", std::span(written).first(1));
    EXPECT_THAT(read_test_file("observe.xml"), HasSubstr("<trkSub>00433J56P00C</trkSub>"));
}

TEST(RoundTrip, DebiasingDoesNotShowInEitherFile) {
    const auto both_files = [](const ObservationRecord& obs) {
        write_observation_file({&obs, 1}, false, 0);
        write_ades_file("observe.xml", {&obs, 1});
        return read_test_file("observe.txt") + read_test_file("observe.xml");
    };
    ObservationRecord obs = record_of();
    obs.ra_bias = 0.4;
    obs.dec_bias = -0.3;
    // The biases are already set, but with debiasing off they must not change what is written.
    const std::string as_reported = both_files(obs);
    load_options.debias_enabled = true;
    // This applies the correction to the record by hand. The writers have to add the same amount
    // back, with the RA bias divided by cos(dec) because it is given as an angle on the sky, to
    // arrive at the reported digits.
    obs.ra -= obs.ra_bias * kRadiansPerArcsec / std::cos(obs.dec);
    obs.dec -= obs.dec_bias * kRadiansPerArcsec;
    EXPECT_EQ(both_files(obs), as_reported);
}

TEST(RoundTrip, PositionOfAnotherEquinoxIsConvertedOnlyOnce) {
    // Loading converts these positions to the standard equinox. If the file led to a second
    // conversion, fifty years of precession at about 50" a year would move the first one by some
    // 0.7 degrees, far beyond the limit of 0.1" below.
    const Observations written = {record_of(edited_line({{57, "Epoch1950"}})),
                                  record_of(edited_line({{29, "300"}, {57, "Apparent "}}))};
    write_observation_file(written, false, 0);
    const Observations read = load_observation_text(read_test_file("observe.txt"));
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_LT(vec3_length(read[i].vect - written[i].vect), 0.1 * kRadiansPerArcsec);
}

TEST(ObservationFile, RepeatsNoSigmaLineAndCopiesRadarLines) {
    const ObservationRecord radar = radar_record();
    Observations observations = {record_of(), radar, record_of(), record_of()};
    // A sigma on a radar record must neither produce a COM line nor interrupt the run. The plain
    // record after it still has sigma 1, so nothing is repeated until the ellipse of the last
    // record.
    observations[1].posn_sigma_1 = 7;
    parse_posn_sigmas(observations[3], "0.5 0.25 30");
    // The process number becomes part of the file name, here obser12.txt.
    process_count = 12;
    write_observation_file(observations, false, 0);
    EXPECT_EQ(read_test_file("obser12.txt"),
              file_of({"COM Posn sigma 1", kPlainLine, radar.radar_line, radar.second_line, kPlainLine,
                       "COM Posn sigma 0.5 0.25 tilt 30.0", kPlainLine}));
}

TEST(ObservationFile, ComputedFileHasThePredictedValues) {
    write_computed_observation_file(Observations{record_of()}, false, 0);
    // The computed place is 0.5" west, which at this declination is 0.034 s of RA, so 35.55
    // becomes 35.52. The declination grows by 1.5" to 46.5.
    EXPECT_THAT(read_test_file("observe.txt"), HasSubstr("05 32 35.52 +13 59 46.5          18.85V"));
}

TEST(ObservationFile, EveryWriterReportsAFullDisk) {
    const Observations observations = {record_of()};
    // On Linux /dev/full can be opened, but writing to it fails for lack of space. With output
    // this short the failure may not appear until the buffer is flushed, so a writer that checks
    // just the opening would report success. This writer takes its path from the global name, the
    // other two as an argument.
    observation_file_name = "/dev/full";
    EXPECT_FALSE(write_observation_file(observations, false, 0));
    EXPECT_FALSE(write_residual_file("/dev/full", observations, kResidualShortLine));
    EXPECT_FALSE(write_ades_file("/dev/full", observations));
    EXPECT_EQ(shown_messages().size(), 3u);
}

}  // namespace
}  // namespace zelvanor
