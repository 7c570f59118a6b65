/*
 * Tests how times, angles, star catalogues and satellite offsets are read from observation lines,
 * and how angles are written. Texts are set into a good line or handed straight to a parser, and
 * the value is compared along with its precision code or status. Many expected values come from
 * ERFA, independently of the parsers. A right ascension is in hours when its field is parsed
 * alone, but in radians when taken from a line.
 */
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "obs/formats/angle_field.h"
#include "obs/formats/satellite_offset.h"
#include "obs/formats/star_catalogues.h"
#include "obs/formats/time_field.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

double erfa_jd(int year, int month, int day) {
    double zero_point = 0;
    double mjd = 0;
    eraCal2jd(year, month, day, &zero_point, &mjd);
    return zero_point + mjd;
}

TEST(TimeField, ReadsEveryForm) {
    const double midnight = erfa_jd(2025, 7, 29);
    // The tens digit of the code tells the form and the units digit counts decimals: 5 is a
    // calendar date with five, 19 a Julian date with nine, 44 a modified one with four, 32 a
    // compact date with two. With a clock time the decimals belong to the seconds, hence 23 for
    // 12:34:56.789, while 50 means hours and minutes only.
    const struct {
        const char* field;
        double jd;
        int precision;
        double resolution;
    } cases[] = {
        {"2025 07 29.12345 ", midnight + 0.12345, 5, 1e-5},
        {"2025  7  9.5     ", midnight - 19.5, 1, 0.1},
        {"1582 10 04.5     ", 2299160, 1, 0.1},  // the last day of the Julian calendar
        {"2460885.623456789", midnight + 0.123456789, 19, 1e-9},
        {"M060885.1234     ", midnight + 0.1234, 44, 1e-4},
        {"J990101.25       ", erfa_jd(1999, 1, 1) + 0.25, 32, 0.01},
        {"K250729:123456789", midnight + 45296.789 / 86400, 23, 0.001 / 86400},
        {"K250729:1234     ", midnight + 45240. / 86400, 50, 1. / 1440},
    };
    for (const auto& c : cases) {
        const ObservationTime time = extract_observation_time(edited_line({{16, c.field}}));
        EXPECT_NEAR(time.jd, c.jd, 1e-9) << c.field;
        EXPECT_EQ(time.precision, c.precision) << c.field;
        EXPECT_DOUBLE_EQ(time_resolution(time.precision), c.resolution) << c.field;
    }
}

TEST(TimeField, OtherLinesHaveNoTime) {
    const std::string plain(kPlainLine);
    // Lines one column short or three too long are refused, even if the excess is blank. So is a
    // Julian date with one decimal, though one with nine is read above.
    for (const std::string& line :
         {plain.substr(0, 79), plain + "   ", edited_line({{13, "?"}}), edited_line({{80, " "}}),
          edited_line({{16, "2014-01-01"}}), edited_line({{16, "2456658.5        "}})})
        EXPECT_EQ(extract_observation_jd(line), 0) << line;
    EXPECT_LT(extract_observation_jd(edited_line({{21, "13"}})), 100);
}

TEST(TimeField, RadarTimesAreWholeSeconds) {
    const double jd = extract_observation_jd(edited_line({{15, "R2005 01 27.979861"}}));
    // 0.979861 day is 84659.990 s, which must snap to 84660 s, or 23:31:00. Unrounded it would
    // miss by about 0.01 s, far more than the tolerance.
    EXPECT_NEAR((jd - erfa_jd(2005, 1, 27)) * 86400, (23 * 60 + 31) * 60, 1e-4);
}

TEST(TimeField, RejectedStationsOutrankAcceptedOnes) {
    set_setting("ACCEPTED_STATIONS", "F51");
    EXPECT_EQ(line_jd_if_station_allowed(kPlainLine), 0);
    EXPECT_NE(line_jd_if_station_allowed(edited_line({{78, "F51"}})), 0);
    set_setting("REJECTED_STATIONS", "703 F51");
    // G96 passes now although ACCEPTED_STATIONS still names only F51: once a rejection list is
    // set, it alone decides.
    EXPECT_NE(line_jd_if_station_allowed(kPlainLine), 0);
    EXPECT_EQ(line_jd_if_station_allowed(edited_line({{78, "F51"}})), 0);
}

TEST(AngleField, ReadsEveryForm) {
    constexpr double kHms = 12 + 34. / 60 + 56.78 / 3600;
    // Values are in hours and resolutions in seconds of time, so 0.1 second of arc gives 1/150.
    // Codes from 0 count decimals of the seconds; -1 is whole minutes and -2 minutes with one
    // decimal. 103 is hours with three decimals, 206 degrees with six, 312 twelve unspaced digits,
    // and 401 degrees, minutes and seconds with one decimal. Three leading digits mark degrees, so
    // 188.123456 is divided by 15.
    const struct {
        const char* text;
        AngleField expected;
    } cases[] = {
        {"12 34 56.78 ", {kHms, 2, 0.01}},          {"-00 06 07.8 ", {-(6. / 60 + 7.8 / 3600), 1, 0.1}},
        {"12 34       ", {12 + 34. / 60, -1, 60}},  {"12 34.5     ", {12 + 34.5 / 60, -2, 6}},
        {"12.345      ", {12.345, 103, 3.6}},       {"188.123456  ", {188.123456 / 15, 206, 240e-6}},
        {"123456780000", {kHms, 312, 1e-6}},        {"188 44 11.7 ", {kHms, 401, 1. / 150}},
        {"-188 44 11.7", {0, kUnreadableAngle, 0}}, {"            ", {0, kUnreadableAngle, 0}},
    };
    for (const auto& c : cases) {
        const AngleField angle = parse_angle_field(c.text);
        EXPECT_NEAR(angle.value, c.expected.value, 1e-12) << c.text;
        EXPECT_EQ(angle.precision, c.expected.precision) << c.text;
        EXPECT_NEAR(angle.resolution, c.expected.resolution, 1e-12) << c.text;
    }
}

TEST(AngleField, WrittenFieldsReadBackWithinHalfALastDigit) {
    for (const int code : {0, 1, 2, 3, -1, -2, -4, -7, 101, 105, 109, 201, 208, 308, 312, 400, 402}) {
        for (double hours = 0.0001; hours < 23.9; hours += 0.7319371) {
            const std::string text = format_angle_field(hours, code);
            const AngleField angle = parse_angle_field(text);
            ASSERT_EQ(text.size(), 12U) << text;
            ASSERT_EQ(angle.precision, code) << text;
            // The difference is scaled from hours to seconds to match the resolution; the excess
            // over one half allows for floating-point error.
            ASSERT_LE(std::fabs(angle.value - hours) * 3600, angle.resolution * 0.5001) << text;
        }
    }
}

TEST(AngleField, WritesCarriesWideFormsAndNonsense) {
    // 12.9999999 h is 12 59 59.99964, so rounding must carry through the minutes into the hours
    // instead of showing 60 seconds.
    EXPECT_EQ(format_angle_field(12.9999999, 2), "13 00 00.00 ");
    EXPECT_EQ(format_angle_field(12, 200), "180         ");
    EXPECT_EQ(format_angle_field(12.5, 9), "12 30 00.000000000");
    EXPECT_EQ(format_angle_field(23.5, 215), "352.500000000000000");
    EXPECT_EQ(format_signed_angle_field(-0.5, 1), "-00 30 00.0  ");
    // An unknown code gives a question mark and decimal hours; a value that is not a number gives
    // the question mark alone.
    EXPECT_EQ(format_angle_field(12.5, 999), "?12.50000   ");
    EXPECT_EQ(format_angle_field(NAN, 2), "?           ");
}

TEST(AngleField, SaysWhichAngleOfALineIsUnreadable) {
    EXPECT_EQ(extract_observation_ra_dec(edited_line({{33, "?"}})).status, -1);
    EXPECT_EQ(extract_observation_ra_dec(edited_line({{45, "+95"}})).status, -2);
    EXPECT_EQ(extract_observation_ra_dec(edited_line({{45, " 13.99583   "}})).status, -2);
    EXPECT_EQ(extract_observation_ra_dec(edited_line({{33, "?"}, {46, "?"}})).status, -3);
}

double erfa_hours(int hours, int minutes, double seconds) {
    double radians = 0;
    eraTf2a('+', hours, minutes, seconds, &radians);
    return radians;
}

// The hours alone carry the sign, and count back from 24 h.
TEST(AngleField, MinusSignedRightAscensionsCountTheirHoursBackFrom24) {
    // With minutes present only the hours count back: -2 54 23.498 is 24 - 2 = 22 h, and 54 min
    // 23.498 s are then added. A decimal field counts back as a whole, so -02.5 is 21.5 h, and
    // -030.0, read as degrees, is 330 degrees or 22 h.
    const struct {
        const char* field;
        double ra;
        int precision;
    } cases[] = {
        {"-2 54 23.498", erfa_hours(22, 54, 23.498), 3}, {"-1 09 17.14 ", erfa_hours(23, 9, 17.14), 2},
        {"-11 34 56.7 ", erfa_hours(13, 34, 56.7), 1},   {"-3 05.25    ", erfa_hours(21, 5, 15), -3},
        {"-02.5       ", erfa_hours(21, 30, 0), 101},    {"-030.0      ", erfa_hours(22, 0, 0), 201},
        {"-12 00 00.00", erfa_hours(12, 0, 0), 2},       {"-00.5       ", erfa_hours(23, 30, 0), 101},
    };
    for (const auto& c : cases) {
        const ObservedPosition position = extract_observation_ra_dec(edited_line({{33, c.field}}));
        EXPECT_EQ(position.status, 0) << c.field;
        EXPECT_NEAR(position.ra, c.ra, 1e-12) << c.field;
        EXPECT_EQ(position.ra_precision, c.precision) << c.field;
    }
    EXPECT_EQ(extract_observation_ra_dec(edited_line({{33, "-188 44 11.7"}})).status, -1);

    // The declination beside it keeps the sign of its whole value.
    const ObservedPosition survey =
        extract_observation_ra_dec(edited_line({{33, "-2 54 23.498-43 08 05.23"}}));
    double dec = 0;
    eraAf2a('-', 43, 8, 5.23, &dec);
    EXPECT_NEAR(survey.ra, erfa_hours(22, 54, 23.498), 1e-12);
    // Here the resolution is in seconds of arc: 0.001 s of time times 15.
    EXPECT_NEAR(survey.ra_resolution, 0.015, 1e-12);
    EXPECT_NEAR(survey.dec, dec, 1e-12);
}

double erfa_degrees(char sign, int degrees, int minutes, double seconds) {
    double radians = 0;
    eraAf2a(sign, degrees, minutes, seconds, &radians);
    return radians;
}

// A writer that rounds 59.996 to two decimals may write 60.00 without carrying, and one that carries may
// reach 24 h, as this program's own writer does. Others write seconds that round to zero as "-0.00".
TEST(AngleField, WhatAWriterRoundsIsRead) {
    // Sixty seconds or minutes carry into the next unit, so 023 59 60.0 is 24 degrees, or 1 h 36
    // min. A full turn of 24 h or 360 degrees comes back as 0.
    const struct {
        std::size_t column;
        const char* field;
        double radians;
        int precision = 0;
    } cases[] = {
        {33, "11 13 -0.000", erfa_hours(11, 13, 0), 3},
        {33, "11 -0 00.00 ", erfa_hours(11, 0, 0), 2},
        {33, "-2 54 -0.0  ", erfa_hours(22, 54, 0), 1},
        {33, "02 -0.0     ", erfa_hours(2, 0, 0), -2},
        {33, "023 13 -0.0 ", erfa_hours(1, 32, 52), 401},
        {45, "+28 36 -0.00", erfa_degrees('+', 28, 36, 0), 2},
        {45, "-28 36 -0.0 ", erfa_degrees('-', 28, 36, 0), 1},
        {45, "+28 -0.00   ", erfa_degrees('+', 28, 0, 0), -3},
        {33, "02 54 60.000", erfa_hours(2, 55, 0)},
        {33, "-2 54 60.000", erfa_hours(22, 55, 0)},
        {33, "02 59 60.0  ", erfa_hours(3, 0, 0)},
        {33, "02 60.0     ", erfa_hours(3, 0, 0)},
        {33, "025960000000", erfa_hours(3, 0, 0)},
        {33, "023 59 60.0 ", erfa_hours(1, 36, 0)},
        {33, "23 59 60.00 ", 0},
        {33, "24 00 00.00 ", 0},
        {33, "360.000000  ", 0},
        {45, "+89 59 60.0 ", erfa_degrees('+', 90, 0, 0)},
        {45, "-10 20 60   ", erfa_degrees('-', 10, 21, 0)},
    };
    for (const auto& c : cases) {
        const ObservedPosition position = extract_observation_ra_dec(edited_line({{c.column, c.field}}));
        EXPECT_EQ(position.status, 0) << c.field;
        EXPECT_NEAR(c.column == 33 ? position.ra : position.dec, c.radians, 1e-12) << c.field;
        // Zero marks a case whose precision code is not compared.
        if (c.precision != 0) {
            EXPECT_EQ(c.column == 33 ? position.ra_precision : position.dec_precision, c.precision)
                << c.field;
        }
    }
    const std::string written = format_angle_field(23.9999999, 2);
    EXPECT_EQ(written, "24 00 00.00 ");
    EXPECT_EQ(extract_observation_ra_dec(edited_line({{33, written}})).ra, 0);
}

// Hours of 24 or more (360 degrees), minutes of 60 or more, more than 60 seconds, two signs, and signed hours
// beyond 12 or of minus zero.
TEST(AngleField, FieldsThatNoWriterCouldMeanAreUnreadable) {
    // Some differ only slightly from fields accepted above: 24 00 00.00 is read but 24 00 00.01 is
    // not, and -0.000 passes but -0.001 does not. A status of exactly -1 or -2 also shows that the
    // line's other angle was still read, since two failures give -3.
    const char* const right_ascensions[] = {
        "25 00 00.00 ", "24 00 00.01 ", "24.5        ", "360.5       ", "361 00 00.0 ", "02 75 00.00 ",
        "02 60 00.00 ", "02 30 60.01 ", "02 60.1     ", "027500000000", "023 60 00.0 ", "--2.5       ",
        "-+2.5       ", "+-2.5       ", "02 -4 00.00 ", "-26 54 23.50", "-13 00 00.00", "-99 00 00.00",
        "-12.5       ", "-190.0      ", "-0 30 00    ", "-00 30 00.00", "-00300000000", "11 13 -0.001",
        "11 13 --0.00", "11 13 +0.000", "11 13 0-0.00", "11 -1 00.00 ", "-11 13 -0.5 ", "05 32  -0.00",
        "05.5 -0     ", "05 32.5 -0.0", "05320000 -0 ", "05 32 35 -0 ", "083 13 05 -0"};
    const char* const declinations[] = {"+45 60 00.0 ", "-45 30 60.5 ", "+45 60.5    ", "+-5.50      ",
                                        "--5.5       ", "+28 36 -0.01", "+28 36 --0.0", "-28 -5 00.0 ",
                                        "+28 36 - 0.0", "+13.5 -0    "};
    for (const char* field : right_ascensions)
        EXPECT_EQ(extract_observation_ra_dec(edited_line({{33, field}})).status, -1) << field;
    for (const char* field : declinations)
        EXPECT_EQ(extract_observation_ra_dec(edited_line({{45, field}})).status, -2) << field;
}

TEST(StarCatalogues, NamesMatchInAnySpelling) {
    // Case, punctuation and a DR before the number do not matter, and the E may stand on either
    // side of the 3. An unknown name gives a question mark.
    const std::pair<const char*, char> cases[] = {{"Gaia DR2", 'V'},  {"gaia2", 'V'},  {"GSC 1.0", 'h'},
                                                  {"Gaia-EDR3", 'X'}, {"Gaia3E", 'X'}, {"USNO-B1.0", 'o'},
                                                  {"SDSS8", 'n'},     {"Ptolemy", '?'}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(catalogue_code_from_name(name), code) << name;
    EXPECT_EQ(catalogue_name_from_code('X'), "Gaia-EDR3");
    EXPECT_EQ(catalogue_name_from_code(' '), "");
}

// Column 33 gives the units, 1 for kilometres and 2 for au; the signs of the three coordinates
// stand in columns 35, 47 and 59.
SatelliteOffset offset_of(std::string_view columns_33_on, std::string_view station = "C51") {
    return parse_satellite_offset_line(edited_line({{15, "s"}, {33, columns_33_on}, {78, station}}));
}

TEST(SatelliteOffset, ReadsKilometresAuAndScaledDigits) {
    // Scaled digits are base 62, in the order 0-9, A-Z, a-z, and the leading letter sets the unit.
    // B is 1 km, so 100 is 62 * 62 = 3844 km; C is 0.1 km, so zzz, or 238327, is 23832.7 km; A is
    // 10 km, so G8, or 16 * 62 + 8 = 1000, is 10000 km.
    const std::pair<const char*, Vec3> cases[] = {
        {"1 +12345.6789 -   12.0000 +06500.0000", Vec3{12345.6789, -12, 6500} / kKmPerAu},
        {"2 +0.12345678 -12.3456789 +0.00000000", {0.12345678, -12.3456789, 0}},
        {"1 +B000000100 -C000000zzz +A0000000G8", Vec3{3844, -23832.7, 10000} / kKmPerAu},
    };
    for (const auto& [text, equatorial] : cases) {
        const SatelliteOffset result = offset_of(text);
        EXPECT_EQ(result.status, kOffsetUsable) << text;
        // The parser returns ecliptic coordinates while the columns hold equatorial ones, so the
        // result is turned back before comparing.
        EXPECT_LT(vec3_length(ecliptic_to_equatorial_j2000(result.offset) - equatorial), 1e-14) << text;
    }
}

TEST(SatelliteOffset, TheFirstFaultStands) {
    // The first row also has a misplaced point in its second coordinate, but the missing sign
    // comes earlier and is what gets reported. One coordinate of exactly zero is a fault in the
    // kilometre row here, though the au row of the test above may have one.
    const std::pair<const char*, SatelliteOffsetStatus> cases[] = {
        {"1  12345.6789 +1234.56789 +B000000100", kOffsetWithoutSign},
        {"1 +12.3       -00012.0000 +06500.0000", kOffsetNotANumber},
        {"1 +1234567    -00012.0000 +06500.0000", kOffsetWithoutPoint},
        {"1 +1234.56789 -00012.0000 +06500.0000", kOffsetMisplacedPoint},
        {"3 +12345.6789 -00012.0000 +06500.0000", kOffsetUnknownUnits},
        {"1 +12345.6789 -00000.0000 +06500.0000", kOffsetExactlyZero},
        {"1 +00001.0000 -00012.0000 +06400.0000", kOffsetInsideEarth},
    };
    for (const auto& [text, status] : cases)
        EXPECT_EQ(offset_of(text).status, status) << text;
    // This offset, about 6400 km long, is refused for C51 but usable for station 275.
    EXPECT_EQ(offset_of("1 +00001.0000 -00012.0000 +06400.0000", "275").status, kOffsetUsable);
}

}  // namespace
}  // namespace zelvanor
