/*
 * Loads short observation files through the whole reader and checks the records, the messages and
 * the state that stays behind. Directive lines set values that the reader holds until an
 * observation takes them, and much of the testing concerns how long each value is held.
 * Observations of spacecraft, roving observers and radar need two lines, so the reader also has to
 * keep a first line until its partner arrives, in either order. Options, settings, the sigma table
 * and object_nature are shared between loads, and some tests change them on purpose before
 * loading.
 */
#include "obs/loading/observation_reader.h"

#include <gtest/gtest.h>

#include "lib/bodies/body_numbers.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_nature.h"
#include "obs/stations/observer_position.h"
#include "obs/weights/default_sigmas.h"
#include "tests/harness/load_file.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;

Observations load(std::initializer_list<std::string_view> lines) {
    return load_observation_text(file_of(lines));
}

// Differs from the plain line in the last letter of the designation, so the loader must pass over
// it as belonging to another object.
const std::string kOtherObject = edited_line({{12, "B"}});
const std::string kSpacecraftLine = edited_line({{15, "S"}, {78, "C51"}});
// The 1 in column 33 states the unit, km; the three signed numbers are the equatorial offset from
// the centre.
const std::string kOffsetLine =
    edited_line({{15, "s"}, {33, "1 + 7000.0000 -   12.0000 +  500.0000   "}}, kSpacecraftLine);
const std::string kRovingLine = edited_line({{15, "V"}, {78, "247"}});
// The same column layout holds east longitude, latitude in degrees and height in metres.
const std::string kSiteLine =
    edited_line({{15, "v"}, {33, "1 249.211280 +32.442754  2790           "}}, kRovingLine);
const std::string kRadarLine =
    edited_line({{15, "R"}, {33, "  1920285071300                2380 251 JPLRS251"}});
const std::string kRadarSecondLine =
    edited_line({{15, "r"}, {33, "C         40000                     251 JPLRS251"}});

// The source nearest to the observation wins: numbers on the line itself, then a directive for
// this observation, then a lasting directive, then the table with its 0.5. Whatever the source,
// the result is not finer than the resolution of the coordinates.
TEST(Reader, SigmasComeFromTheNearestSource) {
    // "Posn sigma" gives declination first, but "Sigmas" gives right ascension first, so 0.7x0.3
    // means 0.3 in declination. Weight 4 becomes a sigma of 1/4. With unit sigmas and a
    // correlation of 0.44 the ellipse has axes sqrt(1.44) = 1.2 and sqrt(0.56), tilted by 45
    // degrees. A correlation of 1 is dropped and the two sigmas are kept.
    const struct {
        std::string text;
        double dec_sigma;
        double ra_sigma;
        double tilt_degrees = 0;
    } cases[] = {
        {file_of({kPlainLine}), 0.5, 0.5},
        {file_of({"#Weight 4", kPlainLine}), 0.25, 0.25},
        {file_of({"#Weight 4", "#override_weight", kPlainLine}), 0.5, 0.5},
        {file_of({"COM Posn sigma 2 3 tilt 40.0", kPlainLine}), 2, 3, 40},
        // The tilt falls back on its own.
        {file_of({"#Posn sigma 2 3 40", "COM Sigmas 0.7x0.3", kPlainLine}), 0.3, 0.7, 40},
        {file_of({"#Posn sigma 2 3 40", "#Sigmas 1x1,0.44", kPlainLine}), 1.2, std::sqrt(0.56), 45},
        {file_of({"#Sigmas 1x1,0.44", kPlainLine}), 1.2, std::sqrt(0.56), 45},
        {file_of({"#Sigmas 0.7", kOtherObject, kPlainLine}), 0.5, 0.5},
        {file_of({"#Sigmas 0.7", edited_line({{57, " 0.8 0.90"}})}), 0.8, 0.9},
        {file_of({edited_line({{57, " 300 400m"}})}), 0.3, 0.4},
        {file_of({edited_line({{73, "neocp"}})}), 1, 1.5},
        // The fields' resolution is the limit.
        {file_of({"#Sigmas 0.01", kPlainLine}), 0.1, 0.15},
        // Unusable values are ignored.
        {file_of({"#Weight 0", "#Sigmas 0", "#Sigmas none", "#Posn sigma -1", kPlainLine}), 0.5, 0.5},
        {file_of({"#Sigmas 0.7x0.3,1", kPlainLine}), 0.3, 0.7},
    };
    for (const auto& c : cases) {
        const ObservationRecord obs = load_observation_text(c.text).at(0);
        // posn_sigma_1 is compared with declination and posn_sigma_2 with right ascension, which
        // holds while the ellipse is not tilted.
        EXPECT_NEAR(obs.posn_sigma_1, c.dec_sigma, 1e-12) << c.text;
        EXPECT_NEAR(obs.posn_sigma_2, c.ra_sigma, 1e-12) << c.text;
        EXPECT_NEAR(obs.posn_sigma_theta * kDegreesPerRadian, c.tilt_degrees, 1e-9) << c.text;
    }
}

TEST(Reader, PendingValuesServeOneObservationAndLastingOnesTheRest) {
    // "Mag sigma" and "Time sigma" last for the whole file, while "Sigmas" and "IDs" are used up
    // by the first observation and outrank them there.
    const Observations obs =
        load({"#Mag sigma 0.4", "#Time sigma 5", "#Sigmas 2 m:0.2 t:3 u:4", "#IDs " + std::string(300, 'i'),
              line_at("100"), line_at("200"), edited_line({{15, "n"}})});
    ASSERT_EQ(obs.size(), 3U);
    const auto values = [](const ObservationRecord& o) {
        // Times are stored in days and shown here in seconds. The last number is the length of the
        // identifiers, which are cut to 99 characters.
        return format_text("%g %g %g %g %zu", o.posn_sigma_1, o.mag_sigma, o.time_sigma * 86400,
                           o.unc_time * 86400, o.ades_ids.size());
    };
    EXPECT_EQ(values(obs[0]), "2 0.2 3 4 99");
    EXPECT_EQ(values(obs[1]), "0.5 0.4 5 0 0");
    // Note n sets a time sigma of 0.01 s, even against the lasting value of 5 s.
    EXPECT_EQ(values(obs[2]), "0.5 0.4 0.01 0 0");
}

TEST(Reader, EachPendingValueLastsUntilItsOwnEnd) {
    // Writes three digits from column 29, so at("900", line) is the same line at day .26900. This
    // gives a second observation that cannot be confused with the first.
    const auto at = [](std::string_view digits, std::string_view line) {
        return edited_line({{29, digits}}, line);
    };
    const std::string velocity = "COM vel (km/s) 2014 01 01.262     -1.0000000    2.0000000   -3.0000000 C51";
    // The first component differs from the one in velocity, so a result of 9 or -1 tells which of
    // the two statements was used.
    const std::string later_velocity =
        "COM vel (km/s) 2014 01 01.262     +9.0000000    2.0000000   -3.0000000 C51";
    const std::string out_of_window = edited_line({{16, "1000"}});
    const std::string unreadable = edited_line({{33, "X"}});
    // A complete pair of another object, to check that a pair passed over uses up pending values
    // just as a single line does.
    const std::string other_spacecraft = edited_line({{12, "B"}}, kSpacecraftLine);
    const std::string other_offset = edited_line({{12, "B"}}, kOffsetLine);
    // Sigmas, identifiers and an offset centre end with the next observation, whichever object it
    // belongs to and whether or not it loads. A velocity differs in one way: ground, roving and
    // radar observations of this object leave it in place for the next spacecraft, but another
    // object's line ends it. Values stated before a first line stay with that line while it waits
    // for its partner. A later velocity replaces an earlier one, even when it stands between the
    // two lines of a pair.
    const struct {
        std::string text;
        /// First sigma, identifiers, and for a spacecraft its offset centre and whether it moves: the first
        /// component of its velocity, km/s.
        std::vector<std::string> observations;
    } cases[] = {
        {file_of({"#Sigmas 2", kOtherObject, kPlainLine}), {"0.5|"}},
        // What was stated for a line passed over goes with it.
        {file_of({"#Sigmas 2", out_of_window, "COM other", kPlainLine}), {"0.5|"}},
        {file_of({"#IDs a", out_of_window, kPlainLine}), {"0.5|"}},
        {file_of({"#Offset center 10", out_of_window, kOffsetLine, kSpacecraftLine}), {"1||399 still"}},
        {file_of({velocity, at("900", kOtherObject), kSpacecraftLine, kOffsetLine}), {"1||399 still"}},
        {file_of({"#Sigmas 2", "#IDs a", "#Offset center 10", velocity, other_spacecraft, other_offset,
                  kSpacecraftLine, kOffsetLine}),
         {"1||399 still"}},
        // So does a line of ours that cannot be taken.
        {file_of({"#Sigmas 2", "#IDs a", unreadable, kPlainLine}), {"0.5|"}},
        {file_of({"#Offset center 10", velocity, edited_line({{33, "X"}}, kSpacecraftLine), kOffsetLine,
                  at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"1||399 still"}},
        {file_of({"#Offset center 10", velocity, "#IDs a", kRovingLine, edited_line({{46, "+95"}}, kSiteLine),
                  at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"1||399 still"}},
        {file_of({"#Offset center 10", velocity, "#IDs a", edited_line({{21, "X"}}, kSpacecraftLine),
                  edited_line({{21, "X"}}, kOffsetLine), at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"1||399 still"}},
        // So do an observation that "#ignore obs" skips, and another object's that has no time, as the
        // ADES reader writes one whose obsTime it cannot read.
        {file_of({"#Offset center 10", velocity, "#IDs a", "#ignore obs", kSpacecraftLine, kOffsetLine,
                  "#end ignore obs", at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"1||399 still"}},
        {file_of({"COM Offset center 10", velocity, "COM IDs trkSub:t1",
                  edited_line({{16, std::string(17, ' ')}}, other_spacecraft),
                  edited_line({{16, std::string(17, ' ')}}, other_offset), kSpacecraftLine, kOffsetLine}),
         {"1||399 still"}},
        // A line of ours whose partner never comes keeps what was stated for it, and the lines after it
        // keep theirs.
        {file_of({at("900", kSpacecraftLine), "#Offset center 10", velocity, "#IDs a", other_spacecraft,
                  other_offset, kSpacecraftLine, kOffsetLine}),
         {"1||399 still"}},
        {file_of({"#Offset center 10", velocity, "#IDs a", at("900", kSpacecraftLine), "#Sigmas 2",
                  kSpacecraftLine, kOffsetLine}),
         {"2||399 still"}},
        {file_of({"#Sigmas 2", kPlainLine, at("900", kPlainLine)}), {"2|", "0.5|"}},
        {file_of({"#Sigmas 2", kSpacecraftLine, kOffsetLine}), {"2||399 still"}},
        {file_of({"#Sigmas 2", kOffsetLine, kSpacecraftLine}), {"2||399 still"}},
        {file_of({"#Sigmas 2", kRovingLine, kSiteLine}), {"2|"}},
        {file_of({"#IDs a", kOtherObject, kPlainLine}), {"0.5|"}},
        {file_of({"#IDs a", kPlainLine, at("900", kPlainLine)}), {"0.5|a", "0.5|"}},
        {file_of({"#IDs a", kSpacecraftLine, kOffsetLine}), {"1|a|399 still"}},
        {file_of({"#Offset center 10", kOtherObject, kOffsetLine, kSpacecraftLine}), {"1||399 still"}},
        {file_of({"#Offset center 10", kOffsetLine, kSpacecraftLine}), {"1||10 still"}},
        {file_of({"#Offset center 10", kPlainLine, at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"0.5|", "1||399 still"}},
        {file_of({velocity, kPlainLine, at("900", kSpacecraftLine), at("900", kOffsetLine),
                  at("950", kSpacecraftLine), at("950", kOffsetLine)}),
         {"0.5|", "1||399 moving -1", "1||399 still"}},
        // The velocity that goes on is the latest stated, and none that a later one replaced.
        {file_of({velocity, kRovingLine, later_velocity, kSiteLine, at("900", kSpacecraftLine),
                  at("900", kOffsetLine)}),
         {"1|", "1||399 moving 9"}},
        {file_of({velocity, kRadarLine, later_velocity, kRadarSecondLine, at("900", kSpacecraftLine),
                  at("900", kOffsetLine)}),
         {"1|", "1||399 moving 9"}},
        {file_of({velocity, kSiteLine, kRovingLine, at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"1|", "1||399 moving -1"}},
        {file_of({velocity, kRovingLine, later_velocity, at("900", kSpacecraftLine), at("900", kOffsetLine),
                  kSiteLine, at("950", kSpacecraftLine), at("950", kOffsetLine)}),
         {"1|", "1||399 moving 9", "1||399 still"}},
        {file_of({velocity, kRadarLine, later_velocity, at("900", kOtherObject), kRadarSecondLine,
                  at("900", kSpacecraftLine), at("900", kOffsetLine)}),
         {"1|", "1||399 still"}},
        {file_of({velocity, kPlainLine, at("900", kSpacecraftLine), later_velocity, at("900", kOffsetLine)}),
         {"0.5|", "1||399 moving 9"}},
        {file_of({velocity, at("900", kSpacecraftLine), later_velocity, at("900", kOffsetLine)}),
         {"1||399 moving 9"}},
        {file_of({velocity, at("900", kOffsetLine), later_velocity, at("900", kSpacecraftLine)}),
         {"1||399 moving 9"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> observations;
        for (const ObservationRecord& obs : load_observation_text(c.text)) {
            std::string text = format_text("%g|%s", obs.posn_sigma_1, std::string(obs.ades_ids).c_str());
            // Taking away the motion of the Earth's centre leaves the velocity relative to the
            // Earth, in equatorial axes like the directive.
            const Vec3 speed =
                ecliptic_to_equatorial_j2000(obs.obs_vel - observer_velocity_at_jd(obs.jd, kEarth, 0, 0, 0));
            // The flag marks a spacecraft record with no stated velocity, shown as "still". 399,
            // the Earth, is the centre when none is stated.
            if (obs.note2 == 'S' && (obs.flags & OBS_SIGMAS_AS_GIVEN) != 0)
                append_format(text, "|%d still", obs.offset_center);
            else if (obs.note2 == 'S')
                append_format(text, "|%d moving %.0f", obs.offset_center,
                              speed.x * kKmPerAu / kSecondsPerDay);
            observations.push_back(text);
        }
        EXPECT_EQ(observations, c.observations) << c.text;
    }
}

TEST(Reader, UniformSigmasIgnoreTheFileAndAnEmptyTableLeavesTheResolution) {
    // With this option off the sigma is 1. Neither the stated 7 nor the declination cut to whole
    // minutes may change it.
    load_options.use_station_sigmas = false;
    EXPECT_EQ(load({"#Sigmas 7", edited_line({{51, "      "}})}).at(0).posn_sigma_1, 1);
    write_test_file("sigma.txt", "");
    // The table is held in memory, so emptying the file has no effect until it is read again.
    read_sigma_table();
    EXPECT_DOUBLE_EQ(load({kPlainLine}).at(0).posn_sigma_1, 0.1);
}

TEST(Reader, OverridesSurviveCommentsAndPairing) {
    // The unchanged line gives the reference time for the differences below.
    const double plain_jd = load({kPlainLine}).at(0).jd;
    // The overrides must wait through an unrelated comment and then through both lines of the
    // pair. The dash leaves the right ascension as written on the line.
    const ObservationRecord obs = load({"COM RA/dec - 14.123456789 5113.8", "COM full mag 19.123",
                                        "COM other", kSpacecraftLine, kOffsetLine})
                                      .at(0);
    EXPECT_NEAR(obs.ra / kRadiansPerHour, 5.5432, 1e-4);
    EXPECT_DOUBLE_EQ(obs.dec * kDegreesPerRadian, 14.123456789);
    // The third number counts days from J2000.0: 2451545 + 5113.8 = 2456658.8, which is day .3 of
    // 2014 January 1, where the line itself says .26257.
    EXPECT_NEAR(obs.jd - plain_jd, 0.3 - 0.26257, 1e-8);
    EXPECT_EQ(obs.obs_mag, 19.123);
    // 6:00 is a quarter of a day.
    EXPECT_NEAR(load({"#time 2014 Jan 1 6:00", kPlainLine}).at(0).jd - plain_jd, 0.25 - 0.26257, 1e-8);
    // An unreadable date and values out of range must leave the line's own time alone.
    EXPECT_EQ(load({"#time nonsense", "#RA/dec 400 95 1e8", kPlainLine}).at(0).jd, plain_jd);
}

TEST(Reader, TheTimeOffsetOutlivesALoadAndTheEquinoxDoesNot) {
    const ObservationRecord plain = load({kPlainLine}).at(0);
    EXPECT_EQ(load({"#toffset -43.2", "#coord epoch 1950", kPlainLine}).at(0).note2, 'A');
    const ObservationRecord later = load({kPlainLine}).at(0);
    // The offset of -43.2 s is -43.2 / 86400 = -0.0005 day. It still applies although this load
    // does not mention it.
    EXPECT_NEAR(later.jd - plain.jd, -0.0005, 1e-9);
    // An equinox kept from the load before would have moved the right ascension.
    EXPECT_EQ(later.ra, plain.ra);
}

TEST(Reader, SuppressedLinesLoadExcludedAndIgnoredOnesNotAtAll) {
    // The last "#ignore obs" has no end, so it runs to the end of the file and the line at 400 is
    // lost with it.
    const Observations obs =
        load({"#suppress_obs", line_at("100"), "#include_obs", "#ignore obs", line_at("200"),
              "#end ignore obs", line_at("300"), "#ignore obs", line_at("400")});
    ASSERT_EQ(obs.size(), 2U);
    // A suppressed line must have the lasting flag as well as a cleared is_included.
    EXPECT_TRUE(!obs[0].is_included && is_never_included(obs[0]));
    EXPECT_TRUE(obs[1].is_included);
}

TEST(Reader, SpacecraftLinesPairInEitherOrder) {
    const std::string velocity = "COM vel (km/s) 2014 01 01.262     -1.0000000    2.0000000   -3.0000000 C51";
    // Station 500 is the Earth's centre, so subtracting this record at the same time leaves the
    // spacecraft's own offset and motion.
    const ObservationRecord geocentre = load({edited_line({{78, "500"}})}).at(0);
    // The sigmas and velocity come before, between or after the lines in turn, and a line of
    // another object stands inside two of the pairs. All arrangements must give the same record.
    for (const Observations& loaded :
         {load({"#Sigmas 2", velocity, kSpacecraftLine, kOtherObject, kOffsetLine}),
          load({velocity, kSpacecraftLine, kOtherObject, "#Sigmas 2", kOffsetLine}),
          load({"#Sigmas 2", kOffsetLine, velocity, kSpacecraftLine})}) {
        const ObservationRecord& obs = loaded.at(0);
        // Records hold ecliptic au and au per day, while the lines hold equatorial km and km/s, so
        // both differences are turned and scaled before the comparison.
        const Vec3 offset = ecliptic_to_equatorial_j2000(obs.obs_posn - geocentre.obs_posn) * kKmPerAu;
        const Vec3 speed = ecliptic_to_equatorial_j2000(obs.obs_vel - geocentre.obs_vel) * (kKmPerAu / 86400);
        EXPECT_LT(vec3_length(offset - Vec3{7000, -12, 500}), 1e-6);
        EXPECT_LT(vec3_length(speed - Vec3{-1, 2, -3}), 1e-9);
        // The second line is kept as it was written, whichever of the two came first.
        EXPECT_EQ(obs.second_line, kOffsetLine);
        EXPECT_EQ(obs.posn_sigma_1, 2);
        // With a velocity stated, the flag for sigmas taken as given must be absent.
        EXPECT_EQ(obs.flags, 0U);
    }
    // The sigmas and time uncertainty of one "#Sigmas" line stay together.
    const ObservationRecord first_sigmas =
        load({"#Sigmas 2", kSpacecraftLine, "#Sigmas 3 u:5", kOffsetLine}).at(0);
    EXPECT_EQ(first_sigmas.posn_sigma_1, 2);
    // The 5 s belongs to the second "#Sigmas" line, so it may not be joined to the sigma of 2 from
    // the first.
    EXPECT_EQ(first_sigmas.unc_time, 0);
    const ObservationRecord from_sun = load({"#Offset center 10", kSpacecraftLine, kOffsetLine}).at(0);
    // Measured from the Sun, the position is the offset itself: sqrt(7000^2 + 12^2 + 500^2) =
    // 7017.84 km. The Earth's position must not be added.
    EXPECT_NEAR(vec3_length(from_sun.obs_posn) * kKmPerAu, 7017.84, 0.01);
    EXPECT_EQ(from_sun.flags, OBS_SIGMAS_AS_GIVEN);
    EXPECT_TRUE(shown_messages().empty());
}

TEST(Reader, FaultyAndUnpairedSecondLinesAreReported) {
    // The offset line has a 3 in the unit column, where a valid one here has 1. The two roving
    // lines have no site line at all.
    const Observations obs =
        load({kSpacecraftLine, edited_line({{33, "3"}}, kOffsetLine), kRovingLine, kRovingLine});
    // The spacecraft record is kept but excluded for good, while the roving lines without a
    // partner give no record.
    ASSERT_EQ(obs.size(), 1U);
    EXPECT_STREQ(obs[0].columns_57_65, "?off5    ");
    EXPECT_TRUE(is_never_included(obs[0]));
    // The count is 2 for the unpaired roving lines and 1 for the faulty offset, each followed by
    // its explanation in the same message.
    EXPECT_EQ(shown_messages(), (std::vector{format_language_text(2040, 2) + '\n' + get_text(2046),
                                             format_language_text(2095, 1) + '\n' + get_text(2010)}));
}

TEST(Reader, EachRovingSiteGetsItsOwnCode) {
    // The second site is one degree further north and the third is at latitude 99, which does not
    // exist, so its pair gives no record.
    const Observations obs =
        load({"#Sigmas 2", kRovingLine, kSiteLine,  //
              edited_line({{29, "900"}}, kRovingLine), edited_line({{29, "900"}, {47, "33"}}, kSiteLine),
              edited_line({{29, "950"}}, kRovingLine), edited_line({{29, "950"}, {47, "99"}}, kSiteLine)});
    ASSERT_EQ(obs.size(), 2U);
    EXPECT_STREQ(obs[0].mpc_code, "247");
    // Two places cannot share one code, so the new site gets 24a, and the second line is changed
    // to agree with the record.
    EXPECT_STREQ(obs[1].mpc_code, "24a");
    EXPECT_TRUE(obs[1].second_line.ends_with("24a"));
    EXPECT_EQ(obs[0].posn_sigma_1, 2);
    // The first site is that of G96.
    EXPECT_LT(vec3_length(obs[0].obs_posn - load({kPlainLine}).at(0).obs_posn) * kKmPerAu, 0.05);
}

// The line naming get_radar starts a new set, so radar read before it is dropped. The optical
// observation between them stays.
TEST(Reader, ANewRadarSetReplacesTheRadarBeforeIt) {
    const std::string& first = kRadarLine;
    const std::string& second = kRadarSecondLine;
    const Observations obs = load({first, second, kPlainLine, "COM 'get_radar' version 2",
                                   edited_line({{29, "900"}}, first), edited_line({{29, "900"}}, second)});
    // Records are in time order, which puts the radar of day .26900 after the optical one of
    // .26257.
    ASSERT_EQ(obs.size(), 2U);
    EXPECT_EQ(obs[1].radar_line, edited_line({{29, "900"}}, first));
    EXPECT_FALSE(has_magnitude(obs[1]));
}

TEST(Reader, AsksOnceAboutPrivateObservations) {
    // A lambda without captures can still reach a static variable. Its value would survive a
    // repeated run of the test, so it is reset next.
    static int questions;
    questions = 0;
    // Counts the question and then answers n for no.
    console_hooks.prompt_box = [](std::string_view, int) { return ++questions, int{'n'}; };
    // The ! at the start of the reference marks the observation as private.
    const std::string secret = edited_line({{29, "900"}, {73, "!"}});
    // Both private lines are left out on the strength of the one answer.
    EXPECT_EQ(load({secret, kPlainLine, secret}).size(), 1U);
    EXPECT_EQ(questions, 1);
}

TEST(Reader, GoodLinesLoadAmongBadOnes) {
    // This setting allows the reader to repair a line whose columns have shifted.
    set_setting("FIX_OBSERVATIONS", "1");
    // The lines are an overlong run of bytes, one with an unreadable right ascension, one that
    // ends in a carriage return, one cut after 50 columns, and one that lost its first three
    // characters and has a control character in the reference.
    const Observations obs =
        load({std::string(5000, '\xff'), edited_line({{29, "050"}, {33, "??"}}), line_at("100") + '\r',
              kPlainLine.substr(0, 50), edited_line({{40, "9"}, {74, "\x1b"}}).substr(3)});
    ASSERT_EQ(obs.size(), 2U);
    // The shifted line is put back into its columns and labelled, and the control character in its
    // reference becomes a blank.
    EXPECT_STREQ(obs[1].columns_57_65, "FixMe1   ");
    EXPECT_STREQ(obs[1].reference, "~ yn5");
    // Of the three lines that do not load, a single one is counted as bad.
    EXPECT_EQ(shown_messages(), (std::vector{format_language_text(2028, 1), format_language_text(2011, 1)}));
}

// The two lines of a pair are one observation, as is the pair that the ADES reader writes of a spacecraft's
// record whose obsTime it cannot read.
TEST(Reader, AnObservationLineOfTheObjectWithoutATimeIsABadLine) {
    // Spoils just the month, so the rest of the date is still there; timeless below blanks columns
    // 16 to 32 completely.
    const auto undated = [](std::string_view line) { return edited_line({{21, "X"}}, line); };
    const auto timeless = [](std::string_view line) {
        return edited_line({{16, std::string(17, ' ')}}, line);
    };
    // Lines of another object do not count. A pair counts once in either order, but two first
    // lines with one partner count twice, since the earlier one stands alone. A second line of
    // another object does not complete a pair.
    const struct {
        std::string text;
        int bad_lines;
    } cases[] = {
        {file_of({undated(kPlainLine), undated(kOtherObject), kPlainLine}), 1},
        {file_of({undated(kSpacecraftLine), undated(kOffsetLine), kPlainLine}), 1},
        {file_of({undated(kOffsetLine), undated(kSpacecraftLine), kPlainLine}), 1},
        {file_of({timeless(kSpacecraftLine), timeless(kOffsetLine), kPlainLine}), 1},
        {file_of({undated(kRovingLine), undated(kSiteLine), undated(kRadarLine), undated(kRadarSecondLine),
                  kPlainLine}),
         2},
        {file_of({undated(kSpacecraftLine), undated(kSpacecraftLine), undated(kOffsetLine), kPlainLine}), 2},
        {file_of({undated(kSpacecraftLine), undated(edited_line({{12, "B"}}, kOffsetLine)), kPlainLine}), 1},
    };
    for (const auto& c : cases) {
        // The message is compared as a whole list, so those of the previous case must go first.
        shown_messages().clear();
        EXPECT_EQ(load_observation_text(c.text).size(), 1U) << c.text;
        EXPECT_EQ(shown_messages(), (std::vector{format_language_text(2011, c.bad_lines)})) << c.text;
    }
}

TEST(Reader, RecordsKeepTheirHeadersAndWrittenDesignationAfterTheLoadIsFreed) {
    Observations obs =
        load({"COD G96", "OBS A. First", "#= K14A00B", line_at("100"), "MEA B. Second", line_at("200")});
    // The copy must own or share what it needs, because the original is freed and another load
    // then replaces the header lines.
    const Observations copy = obs;
    free_observations(obs);
    load({"COD G96", "OBS Someone Else", kOtherObject});
    ASSERT_EQ(copy.size(), 2U);
    // The line "#= K14A00B" names another designation, yet the record keeps the one written in its
    // columns.
    EXPECT_STREQ(copy[0].packed_id, "     K14A00A");
    // The MEA line comes after the first observation, so that record has just the COD and OBS
    // lines.
    ASSERT_EQ(copy[0].obs_details.size(), 2U);
    EXPECT_EQ(copy[0].obs_details.back(), "OBS A. First");
    EXPECT_EQ(copy[1].obs_details.back(), "MEA B. Second");
}

TEST(Reader, DecidesTheNatureOfEachObjectAfresh) {
    const std::string no_magnitude = edited_line({{66, "      "}});
    // The case without directives follows one that states a comet and an interstellar object, so a
    // nature left over from the previous load would fail it. Station 249 alone is enough to make
    // the object a comet with band T, although the lines say V.
    const struct {
        std::string text;
        bool comet;
        char band;
        bool interstellar;
    } cases[] = {
        {file_of({"#comet", "#interstellar", no_magnitude}), true, 'N', true},
        {file_of({no_magnitude}), false, 'N', false},
        {file_of({edited_line({{1, "0073P       "}})}), false, 'N', false},
        {file_of({edited_line({{1, "0002I       "}, {71, "T"}})}), true, 'T', true},
        {file_of({edited_line({{78, "249"}}, kSpacecraftLine), edited_line({{78, "249"}}, kOffsetLine)}),
         true, 'T', false},
    };
    for (const auto& c : cases) {
        load_observation_text(c.text);
        // The three values are compared together, so a failure shows the whole decision.
        EXPECT_EQ(std::tuple(object_nature.comet_flag, object_nature.comet_magnitude_band,
                             object_nature.is_interstellar),
                  std::tuple(c.comet, c.band, c.interstellar))
            << c.text;
    }
}

}  // namespace
}  // namespace zelvanor
