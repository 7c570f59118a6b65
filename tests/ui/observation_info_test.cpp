/*
 * Checks the text that describes the selected observations: one in detail, a pair by its
 * separation and motion, and larger groups by their means. Records built by the harness are
 * flagged as selected and formatted, and expected angles come from ERFA, independently of the code
 * under test. The remaining tests cover the helpers for rates, times, ages and references, and
 * text from files that is too long or holds control characters.
 */
#include "ui/screens/observation_info.h"

#include <erfa.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/support/bounded_text.h"
#include "lib/support/language.h"
#include "lib/time/time_scales.h"
#include "tests/harness/harness.h"
#include "tests/output/observations/sample_records.h"
#include "ui/screens/observation_motion_text.h"
#include "ui/screens/reference_text.h"

namespace zelvanor {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

std::string info_of(std::vector<ObservationRecord> selected) {
    // Flags the given records and then adds one that is not selected. The text must pass over it,
    // yet count it in "2 observations selected of 3".
    for (ObservationRecord& obs : selected)
        obs.flags |= OBS_SELECTED;
    selected.push_back(record_of());
    return format_observation_info(selected);
}

TEST(ObservationInfo, FiveLinesDescribeOneObservation) {
    ObservationRecord obs = record_of();
    obs.solar_r = vec3_length(obs.obj_posn);
    obs.ra_bias = 0.125;
    obs.ades_ids = "obsID:Lcd0100A trkID:x";  // day 21 x 3844 + 38 x 62 + 39, second 62, millisecond 10
    parse_posn_sigmas(obs, "0.25 0.5 30");
    const std::vector<std::string> lines = split_lines(info_of({obs}));
    ASSERT_EQ(lines.size(), 5u);

    // Observer positions are measured from the Sun, so the negated vector points to it. eraSepp
    // accepts vectors of any length, which is why neither is normalised.
    double to_sun[] = {-obs.obs_posn.x, -obs.obs_posn.y, -obs.obs_posn.z};
    double to_object[] = {obs.vect.x, obs.vect.y, obs.vect.z};
    EXPECT_THAT(lines[0], StartsWith(format_text("Elong %5.1f    Phase ",
                                                 eraSepp(to_sun, to_object) * kDegreesPerRadian)));
    EXPECT_THAT(lines[1], StartsWith("ang vel "));
    EXPECT_THAT(lines[2], EndsWith("  mag=19.10  mag (computed)=18.85   2014 Jan  1  6:18:06.04"));
    EXPECT_THAT(lines[3],
                testing::MatchesRegex("Sigma 0.25x0.5\" 30 MPS 493...  Obj alt 7.* Sun alt -7.*  UCAC-4"));
    EXPECT_EQ(
        lines[4],
        "Mag sigma 0.1; time sigma 0  [RA bias 0.125\" dec bias 0.000\"]  TTag 2023-06-09 00:01:02.010");
}

TEST(ObservationInfo, RadarShowsTheEcho) {
    EXPECT_THAT(
        info_of({radar_record()}),
        StartsWith("Time (obs) 71.249152 +/- 0.7us  Dist (comp) 0.500000000 = 74798935.35 km\nRTDist (C) "));
}

TEST(ObservationInfo, AMissingVelocityLeadsToAPageOnDisk) {
    ObservationRecord obs = record_of();
    obs.flags |= OBS_SIGMAS_AS_GIVEN;
    const std::string line = format_motion_line(obs, obs.jd);
    ASSERT_THAT(line, StartsWith("See file:///"));
    const std::string_view path = slice(split_words(line)[1], std::string_view("file://").size());
    EXPECT_THAT(read_test_file(std::string(path)), HasSubstr("COM vel (km/s)"));
}

TEST(ObservationInfo, TextOfAFileCanNeitherOverflowNorReachTheTerminal) {
    const std::string ids = "trkSub:\x1b[2J" + std::string(300, 'x');
    ObservationRecord obs = record_of(edited_line({{60, "~z123"}, {73, "NEOCP"}}));
    EXPECT_THAT(info_of({obs}), Not(HasSubstr("TTag")));
    set_obs_label(obs, "   ~3A5z");
    // In the label's digits, capitals follow 9 and small letters follow Z, so 3 is March, A is 10
    // and z is 61. The minute is shown as 61, although no clock has it.
    EXPECT_THAT(info_of({obs}), EndsWith("  TTag:Mar 10 05:61\n"));

    obs.ades_ids = ids;
    alternative_obs_info = true;
    const std::vector<std::string> lines = split_lines(info_of({obs}));
    // The escape byte becomes a blank and the line ends after 109 characters: 11 for the beginning
    // and 98 of the 300 x.
    EXPECT_EQ(lines[2], "trkSub: [2J" + std::string(98, 'x'));
    EXPECT_THAT(lines[4], HasSubstr(" Nnear="));
}

TEST(ObservationInfo, APairGivesItsSeparationAndMotion) {
    const ObservationRecord first = record_of();
    const ObservationRecord last =
        record_of(edited_line({{16, "2014 01 01.304237"}, {33, "05 31 10.00 +14 20 00.0"}}));
    const double degrees = eraSeps(first.ra, first.dec, last.ra, last.dec) * kDegreesPerRadian;
    // eraPas gives an angle from -pi to pi, and eraAnp moves it to 0 to 2 pi, as position angles
    // are shown from 0 to 360 degrees.
    const double angle = eraAnp(eraPas(first.ra, first.dec, last.ra, last.dec)) * kDegreesPerRadian;
    const std::string text = info_of({first, last});
    EXPECT_THAT(text, StartsWith("2 observations selected of 3\n"
                                 "Mean RA residual 0.500 +/- 0.000; dec -1.500 +/- 0.000\n"
                                 "mean mag residual 0.25 +/- 0.00\n"));
    EXPECT_THAT(text, HasSubstr(format_text("Observations are %.2f\" = ", degrees * 3600)));
    EXPECT_THAT(text, HasSubstr("Time diff: 3600.03 sec = 60.00 min = 1.000 hrs\nMotion: -"));
    // The two are an hour apart to within 0.03 seconds, so the separation in arcminutes is also
    // the rate per hour.
    EXPECT_THAT(text,
                HasSubstr(format_text("(total %.2f'/hr at PA %.1f)\n2014 Jan. 1", degrees * 60, angle)));
}

TEST(ObservationInfo, EqualObservationsGiveNoUndefinedNumbers) {
    // Equal records have no time between them, no separation and no scatter, so each rate or
    // deviation risks a division by zero.
    for (const size_t count : {2, 3, 7})
        EXPECT_THAT(info_of(std::vector(count, record_of())), Not(testing::ContainsRegex("nan|inf")));
}

TEST(ObservationInfo, DetailsComeFromTheHeaderOrTheFileAndShortBlocksGetTheVersion) {
    EXPECT_THAT(info_of({}), StartsWith(get_text(2025) + "\nVersion "));
    obs_info_details_view = true;
    ObservationRecord obs = record_of();
    write_test_file("details.txt", "COD G96\nOBS A. Smith\n\nCOD 703\nOBS B. Jones\nCOD G96 2\nTEL 1.5-m\n");
    // Both blocks for G96 are joined, even though the second has more text after the code, and the
    // block for 703 between them is left out.
    EXPECT_THAT(info_of({obs}), StartsWith("OBS A. Smith\nTEL 1.5-m\nVersion "));
    std::remove("details.txt");
    EXPECT_THAT(info_of({obs}), StartsWith(get_text(2026)));

    const std::vector<std::string_view> header(1000, "OBS C. Lee");
    // Details in the record itself are enough without the file. A thousand lines must still be cut
    // to a short text.
    obs.obs_details = header;
    EXPECT_THAT(info_of({obs}), StartsWith("OBS C. Lee\n"));
    EXPECT_LT(info_of({obs}).size(), 500u);
}

TEST(ObservationInfo, RatesTimesAndAgesChangeUnitsWithSize) {
    struct Case {
        double value;
        const char* text;
    };
    // Units change as the number grows: 150000'/hr is 2500 degrees an hour, and 3.6e7'/hr is
    // 600000 degrees an hour or 10000 a minute. A value too large for the last unit gives
    // exclamation marks, which keeps the column width.
    for (const Case& c : {Case{-1.5, "-1.50'/hr"},
                          {120, "120.0'/hr"},
                          {150000, " 2500°/hr"},
                          {3.6e7, "10000°/min"},
                          {1e20, "!!!!!"}})
        EXPECT_EQ(format_motion_rate(c.value), c.text);
    for (const Case& c : {Case{-0.25, "-.250 sec"},
                          {12, "12.00 sec"},
                          {150, "2.50 min"},
                          {-9000, "-150 min"},
                          {700000, "194 hr"},
                          {1e20, "!!!!"}})
        EXPECT_EQ(format_along_track_time(c.value), c.text);
    const ObservationRecord obs = record_of();
    // The record's time is TT but ages count from UTC. Without the conversion they would be off by
    // over a minute, enough to spoil the 14 minutes that 0.01 day gives.
    for (const Case& c : {Case{0.01, "  14 min ago"},
                          {0.5, "  12.0 hr ago"},
                          {5, "  5.0 days ago"},
                          {-2, "  -2.0 days ago <FUTURE!>"}})
        EXPECT_THAT(format_motion_line(obs, static_cast<double>(tt_to_utc_jd(obs.jd)) + c.value),
                    EndsWith(c.text));
}

TEST(ObservationInfo, UnpacksReferences) {
    // A letter or sign stands for the leading digits: k is ten after a, so k0001 is 10 * 10000 +
    // 1. After ~ the number is in base 62, so 0010 adds 62 to 260000. An MPEC has no year, so it
    // is given when just one fits: 400 days after January 2014 a J can be from 2014 alone, but an
    // A from 2014 or 2015. The backslashes keep the question marks from forming a trigraph.
    const struct {
        const char* packed;
        const char* text;
        double days_later = 0;
    } cases[] = {{"     ", ""},
                 {"neocp", "NEOCP"},
                 {"24133", "MPC 24133"},
                 {"@1234", "MPC 101234"},
                 {"a1234", "MPS 01234"},
                 {"k0001", "MPS 100001"},
                 {"#0001", "MPC 110001"},
                 {"~0010", "MPS 260062"},
                 {"D0042", "DASO 42"},
                 {"AJ007", "AJ 7"},
                 {"EA012", "MPEC 2014-A12", 300},
                 {"EJ012", "MPEC 2014-J12", 400},
                 {"EA012", "MPEC \?\?\?\?-A12", 400}};
    ObservationRecord obs = record_of();
    for (const auto& c : cases) {
        strlcpy(obs.reference, c.packed);
        EXPECT_EQ(format_reference_text(obs, obs.jd + c.days_later), c.text);
    }
}

}  // namespace
}  // namespace zelvanor
