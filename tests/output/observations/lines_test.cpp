/*
 * Checks the text forms of one observation: residual fields and lines, the rebuilt 80-column line,
 * and the observed position. Most tests parse a line with record_of, which adds a known orbit,
 * then format the record and compare it with literal text. Columns given to edited_line count from
 * 1, while string indexes and substr count from 0. Some tests switch global options halfway, so
 * what they expect before the switch rests on the option being off.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/fitting/absolute_magnitude.h"
#include "lib/support/bounded_text.h"
#include "lib/time/time_scales.h"
#include "obs/loading/load_options.h"
#include "obs/radar_details.h"
#include "output/observations/observation_line.h"
#include "output/observations/observed_position.h"
#include "output/observations/observed_time.h"
#include "output/observations/residual_fields.h"
#include "output/observations/residual_format.h"
#include "output/observations/residual_line.h"
#include "tests/harness/harness.h"
#include "tests/output/observations/sample_records.h"

namespace zelvanor {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
    double value;
    const char* text;
};

TEST(ResidualFields, NumbersKeepTheirWidthAtEverySize) {
    for (const NumberCase& c : {NumberCase{0, "0.00"},
                                {9.9, "9.90"},
                                {9.97, "10.0"},
                                {5200, "5200"},
                                {12345, " 12k"},
                                {2.5e6, "2.5M"},
                                {1e300, " !!!"},
                                {kNan, " !!!"}})
        EXPECT_EQ(format_value_si4(c.value), c.text);
    // Input is in seconds, and the unit changes to keep the width: 5000 s is 83.3 minutes and
    // shows as +083m, 8.64e6 s is 100 days. 2000 days no longer fit.
    for (const NumberCase& c : {NumberCase{0.0005, " +.5ms"},
                                {-0.05, " -50ms"},
                                {0.25, " +.25s"},
                                {-3.21, " -3.2s"},
                                {45, " +045s"},
                                {5000, " +083m"},
                                {-86400, " -024h"},
                                {8.64e6, " +100d"},
                                {2000 * 86400., " !!!! "},
                                {kNan, " !!!! "}})
        EXPECT_EQ(format_time_residual(c.value), c.text);
    // Input is in arcseconds: 0.05 becomes 50 milliarcseconds, 1200 becomes 20 arcminutes and
    // 10800 becomes 3 degrees, so 'd' means degrees here and days in the time residuals above.
    for (const NumberCase& c : {NumberCase{0.05, "50m"},
                                {0.25, ".25"},
                                {1.5, "1.5"},
                                {120, "120"},
                                {1200, "20'"},
                                {10800, " 3d"},
                                {1e6, "---"}})
        EXPECT_EQ(format_sigma_compact(c.value), c.text);
}

TEST(ResidualLine, EachFormHasItsColumns) {
    // The object is computed 0.5" west and 1.5" north of the observation, so observed minus
    // computed is +0.5" in RA and -1.5" in declination, with the sign printed after the number.
    // Distances 0.5 and 1.25 end the line; the magnitude residual, 19.1 - 18.85 = +0.25, takes the
    // place of the second. In sigmas, both of which are 1, the numbers stay the same but
    // declination comes first. The total is sqrt(0.25 + 2.25) = 1.6.
    const std::string start = "2014 01 01.26257    G96 05 32 35.55   +13 59 45.0 ";
    const struct {
        int format;
        std::string line;
    } cases[] = {
        {kResidualFourDigitYear, start + "    .50+  1.5-  .50000 1.2500"},
        {0, start.substr(2) + "    .50+  1.5-  .50000 1.2500"},
        {kResidualFourDigitYear | kResidualMagnitudes, start + "    .50+  1.5-  .50000 +0.25 "},
        {kResidualFourDigitYear | kResidualInSigmas, start + "   -1.50 +0.50  .50000 1.2500"},
        {kResidualFourDigitYear | kResidualComputerFriendly, start + "   +0.500000 -1.500000  .50000 1.2500"},
        {kResidualShortLine, "140101 G96  .50+  1.5- "},
        {kResidualShortLine | kResidualFourDigitYear | kResidualPrecise, "K140101 G96 .500+ 1.50- "},
        {kResidualShortLine | kResidualMagnitudes, "140101 G96  1.6  +0.25 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_residual_line(record_of(), c.format), c.line) << c.format;
}

TEST(ResidualLine, ExtraColumnsShowTheOtherPairAndTheTotal) {
    // The main columns hold the time and cross-track pair, so the extra ones must hold the RA and
    // declination pair, followed by the total and the magnitude residual.
    const int format = kResidualFourDigitYear | kResidualTimeAndCross;
    EXPECT_EQ(format_residual_line(record_of(), format | kResidualExtraColumns),
              format_residual_line(record_of(), format) + " .50+  1.5-  1.6  +0.25 ");
}

TEST(ResidualLine, MarksExclusionAndShowsGaiaInSigmas) {
    ObservationRecord obs = record_of();
    obs.is_included = false;
    // Index 18 lies in the blanks between the date and the station code, which starts at index 20.
    // The short line has no such gap and uses parentheses instead.
    EXPECT_EQ(format_residual_line(obs, kResidualFourDigitYear)[18], 'X');
    EXPECT_EQ(format_residual_line(obs, kResidualShortLine), "140101 G96( .50+  1.5-)");
    strlcpy(obs.mpc_code, "258");
    EXPECT_EQ(format_residual_line(obs, kResidualShortLine),
              format_residual_line(obs, kResidualShortLine | kResidualInSigmas));
}

TEST(ResidualLine, RadarShowsTenthsOfAMicrosecondOrSigmas) {
    ObservationRecord obs = radar_record();
    // The delay in the sample line has nothing to do with the orbit from record_of, so the
    // residual is far too big for the column.
    EXPECT_EQ(format_residual_line(obs, kResidualShortLine), "140101 256 HUGE  ----  ");

    // The delay field counts in units of 1e-10 s. Taking 13500 units off the computed delay makes
    // the observed one 1.35 microseconds too short, which is 13.5 tenths and shows as 0013 with a
    // minus sign.
    const double delay_in_units = std::round(compute_radar_details(obs).computed_delay * 1e10);
    const std::string line =
        edited_line({{33, format_text("%15.0f", delay_in_units - 13'500)}}, obs.radar_line);
    // radar_line is a string_view, so the edited text needs a named string that outlives its use
    // through obs.
    obs.radar_line = line;
    EXPECT_EQ(format_residual_fields(obs, 0).first, " 0013-");
    EXPECT_EQ(format_residual_fields(obs, kResidualTimeAndCross).first, " -2.08");  // 1.35 / 0.65
}

TEST(ObservationLine, EveryFormOfAFieldComesBackAsItWasRead) {
    // An edit replaces one field of the plain line, and the record must remember enough about its
    // form to print it again: the number of digits, the kind of date, a bare decimal point, or the
    // minus sign of a declination of zero degrees.
    const ColumnEdit edits[] = {
        {13, "*K"},
        {16, "2014 01 01.262571"},
        {16, "2014 05 01.00000 "},
        {16, "2014 01 01.      "},
        {16, "2456658.76257    "},
        {16, "M056658.26257123 "},
        {16, "K140101.2625712  "},
        {16, "K140101:061806123"},
        {16, "K140101:000000   "},
        {16, "K140101:0618     "},
        {16, "J981231:235959999"},
        {33, "05 32 35.559-00 00 00.12"},
        {33, "083.14812345+13.99581234"},
        {33, "05 32.6     +14 00      "},
        {57, "Ab remark"},
        {66, "     "},
        {66, "18   "},
        {66, "18.  "},
        {66, " 9.25"},
    };
    for (const ColumnEdit& edit : edits)
        EXPECT_EQ(rebuild_observation_line(record_of(edited_line({edit})), 0), edited_line({edit}));
}

TEST(ObservationLine, NoTimeLosesADigitToRounding) {
    // The record holds the time as a Julian date in TT, so the digits go through a conversion both
    // ways. A double of that size has steps of about 40 microseconds, and a value that comes back
    // slightly low would lose a unit in its last digit if it were cut off instead of rounded. The
    // steps spread over the day fraction up to .96903 and over the clock time up to 06:16:39.
    for (int step = 0; step < 1000; ++step) {
        for (const std::string& field : {format_text("2456658.%05d    ", step * 97),
                                         format_text("K140101:06%02d%02d   ", step / 60, step % 60)})
            ASSERT_EQ(format_time_field(record_of(edited_line({{16, field}}))), field);
    }
}

TEST(ObservationLine, RoundingCarriesIntoTheYearAndOddValuesKeepTheWidth) {
    ObservationRecord obs = record_of();
    // This is 2013 Dec 31.999999, which at five decimals has to carry through the day, month and
    // year.
    obs.jd = utc_to_tt_jd(2456658.5 - 1e-6);
    EXPECT_EQ(format_time_field(obs), "2014 01 01.00000 ");
    obs.ra = obs.dec = obs.obs_mag = obs.posn_sigma_1 = kNan;
    // NaN and dates far outside the calendar's usual range are combined with several time
    // precisions. The content doesn't matter here, only that the line keeps its 80 columns and the
    // station code its place.
    for (const double jd : {kNan, -1e7, 1e8}) {
        for (const int precision : {9, 19, 23, 39, 49, 50}) {
            obs.jd = jd;
            obs.time_precision = precision;
            EXPECT_EQ(rebuild_observation_line(obs, 0).size(), 80u);
            EXPECT_EQ(format_residual_line(obs, kResidualFourDigitYear).substr(20, 3), "G96");
        }
    }
}

TEST(ObservationLine, ChangesTheFormOfRaAndDec) {
    const auto angles = [](const ObservationRecord& obs, int form) {
        return rebuild_observation_line(obs, form).substr(32, 24);
    };
    EXPECT_EQ(angles(record_of(), kRaDecInDegrees), "083.1481250 +13.995833  ");
    EXPECT_EQ(angles(record_of(), kRaDecInHoursAndDegrees), "05.543208   +13.995833  ");
    // Six decimals of a degree ask for one more digit than the plain line has. The declination
    // 13.995833 is 13 59 44.9988, which must round to 45.00 without showing 60 or 44.99.
    EXPECT_EQ(angles(record_of(edited_line({{33, "083.148125  +13.995833  "}})), kRaDecSexagesimal),
              "05 32 35.550+13 59 45.00");
}

TEST(ObservationLine, RemarkColumnsShowSigmasAndExclusion) {
    ObservationRecord obs = record_of(edited_line({{65, "x"}}));
    // The lambda holds obs by reference, so a call sees the changes made since the last one. It
    // returns columns 57 to 65, the last of which marks an excluded observation.
    const auto remark = [&obs] { return rebuild_observation_line(obs, 0).substr(56, 9); };
    EXPECT_EQ(remark(), "        x");
    obs.is_included = true;
    EXPECT_EQ(remark(), "         ");
    show_sigmas_in_obs_lines = true;
    // Below an arcsecond the pair is shown in milliarcseconds, hence 50 and 80 with an 'm'. The
    // single sigma further down stays in arcseconds, and the permanent exclusion turns the mark
    // into '!'.
    parse_posn_sigmas(obs, "0.05 0.08");
    EXPECT_EQ(remark(), "  50  80m");
    parse_posn_sigmas(obs, "1.5");
    exclude_for_good(obs);
    EXPECT_EQ(remark(), "   1.5  !");
}

TEST(ObservationLine, ShowsTheFirstObservationInAnUnknownBandInTheLog) {
    // The writer has to be installed before the fit, whose log message quotes the observation's
    // line. Two records with different unknown bands follow, but one message is expected, for the
    // first of them.
    install_observation_line_writer();
    const std::string first = edited_line({{71, "?"}});
    std::vector<ObservationRecord> observations = {record_of(first), record_of(edited_line({{71, "!"}}))};
    for (ObservationRecord& obs : observations)
        obs.obs_posn = {1, 0, 0};  // a geometry for the magnitude law
    fit_absolute_magnitude(observations);
    const std::string log = read_test_file("debug.txt");
    EXPECT_TRUE(contains(log, "Unknown band '" + first + "'\n")) << log;
    EXPECT_EQ(log.find("Unknown band", log.find("Unknown band") + 1), std::string::npos) << log;
}

TEST(ObservedPosition, BiasIsAddedBackOnlyWhileDebiasingAndWrapsAround) {
    ObservationRecord obs;
    // The RA starts 1" below the full circle. At declination 60 degrees a bias of 1" on the sky is
    // 1 / cos(60) = 2" of RA, so adding it back passes through zero and ends at +1".
    obs.ra = kTwoPi - kRadiansPerArcsec;
    obs.dec = 60 * kRadiansPerDegree;
    obs.ra_bias = 1;
    obs.dec_bias = -2;
    EXPECT_EQ(get_observed_ra(obs), obs.ra);
    load_options.debias_enabled = true;
    EXPECT_NEAR(get_observed_ra(obs) * kArcsecPerRadian, 1, 1e-6);
    EXPECT_NEAR((get_observed_dec(obs) - obs.dec) * kArcsecPerRadian, -2, 1e-6);
}

}  // namespace
}  // namespace zelvanor
