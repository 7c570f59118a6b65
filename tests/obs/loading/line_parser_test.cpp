/*
 * Feeds single 80-column lines to the parser and checks the record that comes out. Most cases
 * start from the plain line and replace a few columns, given as a first column and the new text,
 * so each case differs from a known good record in known places. Header lines, the coordinate
 * convention and the object's nature are shared state outside the record, which some tests set
 * before parsing or read after it. The frame test uses ERFA as an independent reference for the
 * reduction to J2000.
 */
#include "obs/loading/line_parser.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "obs/loading/object_nature.h"
#include "obs/stations/header_details.h"
#include "obs/stations/sky_altitudes.h"
#include "tests/harness/harness.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

// The check does not stop the test, since a function that returns a value cannot use ASSERT_EQ; a
// bad line is printed and the record is returned as it stands.
ObservationRecord parsed(std::string_view line) {
    ObservationRecord obs;
    EXPECT_EQ(parse_observation_line(obs, line), 0) << line;
    return obs;
}

TEST(LineParser, FillsTheRecord) {
    const ObservationRecord obs = parsed(edited_line({{13, "*K"}}));
    EXPECT_NEAR((obs.jd - 2456658.76257) * 86400, 67.184, 1e-4);  // TAI - UTC was 35 s
    EXPECT_NEAR(obs.ra / kRadiansPerHour, 5 + 32. / 60 + 35.55 / 3600, 1e-12);
    EXPECT_NEAR(obs.dec / kRadiansPerDegree, 13 + 59. / 60 + 45. / 3600, 1e-12);
    // Without other information the sigmas are the resolution of the columns: 0.1 arcsec in
    // declination, and 0.01 s of right ascension, which is 0.15 arcsec.
    EXPECT_DOUBLE_EQ(obs.posn_sigma_1, 0.1);
    EXPECT_DOUBLE_EQ(obs.posn_sigma_2, 0.15);
    EXPECT_NEAR(vec3_length(obs.obs_posn), 0.9834, 1e-4);
    EXPECT_EQ(format_text("%s|%c%c%c|%c%c|%s|%s", obs.packed_id, obs.discovery_asterisk, obs.note1, obs.note2,
                          obs.mag_band, obs.astrometric_net, obs.reference, obs.mpc_code),
              "     K14A00A|*KC|Vq|~0yn5|G96");
    EXPECT_TRUE(obs.is_included);
    // These marks exclude the record, but the line still parses with status 0.
    for (const ColumnEdit mark : {ColumnEdit{13, "-"}, {65, "x"}, {65, "!"}})
        EXPECT_FALSE(parsed(edited_line({mark})).is_included) << mark.text;
}

TEST(LineParser, ABadLineLeavesTheRecordAlone) {
    ObservationRecord obs;
    EXPECT_EQ(parse_observation_line(obs, "too short"), -1);
    EXPECT_EQ(parse_observation_line(obs, edited_line({{46, "??"}})), -2);
    // The second line has a readable date, yet nothing of it is stored once the declination fails.
    EXPECT_EQ(obs.jd, 0);
}

TEST(LineParser, ReadsMagnitudes) {
    // The precision is the number of decimals, or -1 without a decimal point. The sigma is one
    // unit of the last decimal but no more than 1, so "18   " gets 1 and not 10.
    const struct {
        const char* field;
        double magnitude;
        int precision;
        double sigma;
    } cases[] = {{"18.52", 18.52, 2, 0.01}, {" 9.5 ", 9.5, 1, 0.1},  {"18.  ", 18, 0, 1},
                 {"18   ", 18, -1, 1},      {"-1.5 ", -1.5, 1, 0.1}, {"     ", kNoMagnitude, 0, 1}};
    for (const auto& c : cases) {
        const ObservationRecord obs = parsed(edited_line({{66, c.field}}));
        EXPECT_DOUBLE_EQ(obs.obs_mag, c.magnitude) << c.field;
        EXPECT_EQ(obs.mag_precision, c.precision) << c.field;
        EXPECT_DOUBLE_EQ(obs.mag_sigma, c.sigma) << c.field;
    }
    EXPECT_EQ(parsed(edited_line({{71, " "}, {78, "249"}})).mag_band, 'V');
}

TEST(LineParser, TheFirstHeaderLinesFillBlankColumns) {
    // NET and BND are each given twice to show that the first one stands: R rather than B, and V
    // for Gaia DR2 rather than the code of UCAC-2.
    for (const char* line : {"COD G96", "NET Gaia DR2", "BND R", "NET UCAC-2", "BND B"})
        add_obs_details_line(line);
    const struct {
        const char* magnitude_band_net;  ///< columns 66-72
        char band, net;
    } cases[] = {
        {"18.5 Vq", 'V', 'q'},
        {"18.5   ", 'R', 'V'},
        {"18.5  q", 'R', 'q'},
        // Without a magnitude only a blank catalogue sends the parser to the header lines.
        {"18.5 V ", 'V', 'V'},
        {"       ", 'R', 'V'},
        {"      q", ' ', 'q'},
    };
    for (const auto& c : cases) {
        const ObservationRecord obs = parsed(edited_line({{66, c.magnitude_band_net}}));
        EXPECT_EQ(obs.mag_band, c.band) << c.magnitude_band_net;
        EXPECT_EQ(obs.astrometric_net, c.net) << c.magnitude_band_net;
    }
}

/// The plain line with its direction written in decimal degrees.
std::string line_towards(const double direction[3], std::string_view frame_word) {
    const RaDec place = xyz_to_ra_dec({direction[0], direction[1], direction[2]});
    // Two numbers of twelve characters fill columns 33 to 56 exactly, so no digit of the plain
    // line is left between or after them.
    const std::string angles =
        format_text("%012.8f%+012.8f", place.ra * kDegreesPerRadian, place.dec * kDegreesPerRadian);
    return edited_line({{33, angles}, {57, frame_word}});
}

TEST(LineParser, ReducesOtherFramesAsErfaDoes) {
    const ObservationRecord truth = parsed(kPlainLine);
    double j2000[3];
    eraS2c(truth.ra, truth.dec, j2000);
    // ERFA works in equatorial axes and in units of the speed of light, while the record's
    // velocity is ecliptic.
    const Vec3 beta = ecliptic_to_equatorial_j2000(truth.obs_vel) / kSpeedOfLight;
    double velocity[3] = {beta.x, beta.y, beta.z};
    double aberrated[3];
    // The 1 is the distance from the Sun in au, and the square root is the reciprocal of the
    // Lorentz factor.
    eraAb(j2000, velocity, 1, std::sqrt(1 - vec3_dot(beta, beta)), aberrated);

    // Turns a J2000 direction into the given frame, writes it on a line and expects the parser to
    // undo the turn to within 0.05 arcsec. Note A marks a record that was reduced.
    const auto expect_reduced = [&](auto frame_matrix, double jd, double* direction, std::string_view word) {
        double matrix[3][3];
        double turned[3];
        frame_matrix(jd, 0, matrix);
        eraRxp(matrix, direction, turned);
        const ObservationRecord obs = parsed(line_towards(turned, word));
        EXPECT_LT(vec3_length(obs.vect - truth.vect) * kArcsecPerRadian, 0.05) << word;
        EXPECT_EQ(obs.note2, 'A') << word;
    };
    // Mean places need precession alone; apparent ones also need nutation, which eraPnm80
    // includes, and aberration, which the direction already carries.
    expect_reduced(eraPmat76, truth.jd, j2000, "Mean     ");
    expect_reduced(eraPnm80, truth.jd, aberrated, "Apparent ");
    // With the frame columns blank this convention decides. It is still set for the next call,
    // where the word on the line must win over it.
    line_conventions.coord_epoch = kApparentPlaceEpoch;
    expect_reduced(eraPnm80, truth.jd, aberrated, "         ");
    expect_reduced(eraPmat76, year_to_jd(1950), j2000, "Epoch1950");
    // The mark of a deleted observation must survive, even where a reduced line would get A.
    EXPECT_EQ(parsed(edited_line({{15, "X"}})).note2, 'X');
}

TEST(LineParser, ReadsAzimuthAndAltitude) {
    const ObservationRecord obs = parsed(edited_line({{15, "a"}, {33, "250.000000  +35.000000  "}}));
    // Goes the opposite way, from the stored direction back to azimuth and altitude, so errors in
    // either conversion show up.
    const SkyDirection object = sun_and_object_alt_az(obs).value().object;
    EXPECT_NEAR(object.azimuth, 250, 0.01);
    EXPECT_NEAR(object.altitude, 35, 0.01);
}

TEST(LineParser, NoticesCometsAndWarnsOnceOfOddDesignations) {
    parsed(edited_line({{6, "my_1   "}}));
    EXPECT_FALSE(object_nature.comet_flag);
    EXPECT_TRUE(shown_messages().empty());
    parsed(edited_line({{1, "0073P       "}}));
    EXPECT_TRUE(object_nature.comet_flag);
    // The percent signs check that the designation reaches the message as plain text and is not
    // read as a format. The second odd designation adds no message.
    parsed(edited_line({{6, "a %s %n"}}));
    parsed(edited_line({{6, "what ?!"}}));
    ASSERT_EQ(shown_messages().size(), 1U);
    EXPECT_TRUE(contains(shown_messages()[0], "a %s %n"));
}

TEST(LineParser, TypedSigmasTakeOneToThreeNumbers) {
    ObservationRecord obs;
    EXPECT_EQ(parse_posn_sigmas(obs, "2 3 90"), 3);
    EXPECT_DOUBLE_EQ(obs.posn_sigma_theta, kHalfPi);
    EXPECT_EQ(parse_posn_sigmas(obs, "none"), 0);
    EXPECT_EQ(parse_posn_sigmas(obs, "1 0"), 0);
    // The refused inputs leave both sigmas as they were, while the angle is back at 0.
    EXPECT_EQ(std::tuple(obs.posn_sigma_1, obs.posn_sigma_2, obs.posn_sigma_theta), std::tuple(2, 3, 0));
    EXPECT_EQ(parse_posn_sigmas(obs, "0.5"), 1);
    // A single number serves for both axes.
    EXPECT_EQ(obs.posn_sigma_2, 0.5);
}

}  // namespace
}  // namespace zelvanor
