/*
 * Runs ephemerides of a sample orbit and checks what the circumstances of observation do to them:
 * twilight, Moon, shadow, horizon and other limits, radar, and the telescope taken for a station.
 * Most tests use a trial seen from G96, change its fields, a setting or a file that the program
 * reads, and compare entries by column key or the lines of text. A run takes the trial as it
 * stands, so changes add up within a test and their order matters.
 */
#include <gmock/gmock.h>

#include "engine/fitting/magnitude_law.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/settings.h"
#include "lib/time/time_scales.h"
#include "obs/stations/observatory_codes.h"
#include "output/ephemeris/lighting.h"
#include "output/ephemeris/site_scope.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::StartsWith;

constexpr double kNewMoon = 2458843.5;  // 2019 December 26, 0h: 17h in Arizona
// 7.3 hours after 0h UTC is 7h18m, or 0h18m in Arizona, seven hours behind.
constexpr double kMidnight = kNewMoon + 7.3 / 24;

struct AtMountLemmon : testing::Test {
    EphemerisTrial trial{sample_orbit(), kSampleEpoch};

    AtMountLemmon() {
        fixed_absolute_magnitude = 17;
        trial.location = "G96";
        trial.options = kEveryColumn;
    }

    /// An object that keeps pace with the Earth, at an offset from it.
    void place_near_earth(double jd_utc, const Vec3& offset) {
        // The Earth's place is needed at the epoch of the orbit, which is in TT, while callers
        // give UTC. The offset carries no velocity, so at the epoch the object moves just as the
        // Earth does.
        trial.epoch = utc_to_tt_jd(jd_utc);
        trial.variants = {
            make_orbit_vector(get_body_position_velocity(trial.epoch, kEarth) + StateVector{offset, {}})};
    }
};

TEST_F(AtMountLemmon, ANightRunsThroughTwilightToADarkSky) {
    // 54 steps of 20 minutes span 17h40m, from 17h in Arizona to 10h40m the next morning, so both
    // twilights fall inside.
    trial.start_jd = kNewMoon;
    trial.step_text = "20m";
    trial.step_count = 54;
    std::string letters;
    for (const EphemerisEntry& entry : trial.entries())
        if (!letters.ends_with(entry.text("SM") + ' '))
            letters += entry.text("SM") + ' ';
    EXPECT_EQ(letters, "B* BC N A - A N C * B* ");  // near opposition it rises at dusk and sets at dawn

    // The second is the same hour twelve days on; the third is half a day on, near local noon,
    // when an object close to opposition is below the horizon.
    const EphemerisEntry dark = trial.at(kMidnight), moonlit = trial.at(kMidnight + 12),
                         set = trial.at(kMidnight + 0.5);
    EXPECT_THAT(dark["SkyBr"], testing::AllOf(testing::Gt(19.5), testing::Lt(21)));
    EXPECT_EQ(moonlit.text("SM"), "M");
    EXPECT_LT(moonlit["SkyBr"], dark["SkyBr"] - 0.5);  // Walker (1987): 0.6 in R for a Moon of ten days
    EXPECT_GT(moonlit["ExpT"], dark["ExpT"]);
    for (const char* key : {"SkyBr", "SNR", "ExpT"})
        EXPECT_EQ(set.text(key), "null");
    EXPECT_EQ(set.text("RGB"), "8a6e45");
    EXPECT_GT(set["OptExpT"], 0);
}

TEST(OtherBodies, TheObjectStandsOverItsGroundTrackAndToTheEastOfASiteWestOfThat) {
    EphemerisTrial trial{sample_orbit(), kSampleEpoch};
    trial.options = kEphemAltAz | kEphemGroundTrack;
    for (const auto& [center, body] : {std::pair{"Mar", kMars}, {"Ven", kVenus}, {"Lun", kMoon}}) {
        trial.location = center;
        const EphemerisEntry below = trial.at(kSampleEpoch);
        // The site keeps its code but moves in longitude from call to call, so the file is written
        // anew and the station tables are released before the next lookup.
        const auto seen_from = [&, number = body](double degrees_east) {
            write_test_file("rovers.txt", format_text("Sit ! %10.4f %8.4f 0 %12s @%-4d Site\n",
                                                      below["lon"] + degrees_east, below["lat"], "", number) +
                                              read_test_file(source_file("data/rovers.txt")));
            release_station_tables();
            trial.location = "Sit";
            return trial.at(kSampleEpoch);
        };
        EXPECT_NEAR(seen_from(0)["alt"], 90, 0.01) << center;
        // On one parallel, the great circle to a point 10 degrees east starts about 5 degrees
        // times the sine of the latitude away from due east. One degree of tolerance therefore
        // suits a ground track within some 11 degrees of the equator.
        EXPECT_NEAR(seen_from(-10)["az"], 90, 1) << center;
    }
}

TEST_F(AtMountLemmon, TheExposureTimeReachesTheWantedSnr) {
    set_setting("SNR", "25");
    set_setting("EXPTIME", trial.at(kMidnight).text("ExpT"));
    EXPECT_NEAR(trial.at(kMidnight)["SNR"], 25, 0.1);
}

TEST_F(AtMountLemmon, EachLimitHasItsLetterAndEndsWithItsRun) {
    const std::pair<const char*, const char*> cases[] = {{"MaxAlt: 40", "a"},
                                                         {"MaxElong: 90", "e"},
                                                         {"MinDec: 60", "d"},
                                                         {"MaxHA: -10", "h"},
                                                         {"MinHA: -10", "-"}};
    for (const auto& [limit, letter] : cases) {
        // The one file is overwritten, and the whole text of the column is compared, so a limit
        // left over from the case before would show. The hour angle is above -10 here: the same
        // number breaks MaxHA and satisfies MinHA.
        write_test_file("site_G96.txt", format_text("Site: G96\n%s\n", limit));
        EXPECT_EQ(trial.at(kMidnight).text("SM"), letter) << limit;
    }
    EXPECT_EQ(trial.at(kMidnight).text("SNR"), "null");  // these files describe no telescope
    EXPECT_THAT(shown_messages(), Each(HasSubstr("No usable telescope")));
}

TEST_F(AtMountLemmon, SuppressedStepsLeaveOneRowOfDots) {
    trial.options = kEphemSuppressUnobservable;
    trial.start_jd = kNewMoon;
    trial.step_text = "4h";
    trial.step_count = 8;
    const std::vector<std::string> lines = trial.lines();
    // The steps are 0h, 4h, 8h, 12h, 16h, 20h, 0h and 4h. The first is hidden alone, then 16h to
    // 0h together, so three steps share the second row of dots. Names count hidden steps too, from
    // 0, which makes the eighth "7".
    EXPECT_THAT(
        std::vector(lines.begin() + 3, lines.end()),
        testing::ElementsAre("................", StartsWith("2019 12 26 04"), StartsWith("2019 12 26 08"),
                             StartsWith("2019 12 26 12"), "................", StartsWith("2019 12 27 04")));
    EXPECT_EQ(read_ephemeris_entries().back().name, "7");
    trial.start_jd = kSampleEpoch + 150;  // up in the afternoon
    EXPECT_NE(trial.entries().front().name, "0");
    set_setting("DAYTIME_OBS_OK1", "G96");
    EXPECT_EQ(trial.entries().front().name, "0");
    trial.magnitude_limit = 15;
    EXPECT_THAT(trial.lines().at(4), StartsWith("No ephemeris output."));
    EXPECT_THAT(read_test_file("ephemeri.json"), HasSubstr("\"entries\":\n    {\n    }\n"));
}

TEST_F(AtMountLemmon, TheEarthShadowsAndTheMoonHides) {
    const EarthAndMoon bodies = earth_moon_posn(utc_to_tt_jd(kSampleEpoch));
    trial.location = "500";
    // 3e-4 AU is about 45,000 km beyond the Earth on the line from the Sun, well within an umbra
    // some 1.4 million km long.
    place_near_earth(kSampleEpoch, unit_vector(bodies.earth) * 3e-4);
    EXPECT_EQ(trial.at(kSampleEpoch)["mag"], 999);
    EXPECT_THAT(trial.lines().back(), HasSubstr(" Sha "));
    // Half the Moon's distance puts the object in front of it, twice the distance behind it; from
    // the geocentre both lie on the line to its centre.
    for (const auto& [share, letter] : {std::pair{0.5, "l"}, {2., "L"}}) {
        place_near_earth(kSampleEpoch, (bodies.moon - bodies.earth) * share);
        EXPECT_THAT(trial.at(kSampleEpoch).text("SM"), StartsWith(letter));
    }
}

TEST_F(AtMountLemmon, ALunarEclipseDarkensTheSky) {
    constexpr double kTotality = 2458504.717;  // 2019 January 21, 5h12m UT
    EXPECT_EQ(lunar_eclipse_dimming(kTotality), 9);
    EXPECT_EQ(lunar_eclipse_dimming(kTotality + 0.15), 0);
    place_near_earth(kTotality, {0, 0.1, 0.05});
    const double eclipsed = trial.at(kTotality)["SkyBr"];
    set_setting("NO_LUNAR_ECLIPSES", "1");
    EXPECT_LT(trial.at(kTotality)["SkyBr"], eclipsed - 1);  // Walker (1987): 1.0 in R at full Moon
}

TEST_F(AtMountLemmon, TheSkyImageMarksAndBrightensRichFields) {
    // The 32 bytes fill the 8 by 4 image evenly, so the direction looked at does not matter: 0xcc
    // is 204, and 204 / 255 = 0.8. With the addendum at 15 the sky is then expected at 15 + 0.24 =
    // 15.24.
    write_test_file("bright.pgm", "P5\n8 4\n255\n" + std::string(32, '\xcc'));
    const EphemerisEntry rich = trial.at(kMidnight);
    EXPECT_EQ(rich.text("SM"), "G");
    EXPECT_NEAR(rich["GC"], 0.8 * 99, 1e-3);
    set_setting("GALACTIC_ADDENDUM", "15");
    EXPECT_NEAR(trial.at(kMidnight)["SkyBr"], 15 - 2.5 * std::log10(0.8), 0.02);
}

TEST_F(AtMountLemmon, RadarWorksByDayAboveItsOwnLimit) {
    set_setting("RADAR_G96", "450000,18,1,20,1e-9");
    trial.options = kEphemAltAz | kEphemSunAltitude | kEphemSuppressUnobservable;
    trial.start_jd = kSampleEpoch + 150;
    trial.step_text = "1h";
    trial.step_count = 24;
    const std::vector<EphemerisEntry> entries = trial.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_GT(entries[0]["Sal"], 0);
    // The fixture's absolute magnitude of 17 and an albedo of 0.1 give some 1637 metres; the two
    // 17s must change together.
    const double diameter = 1.3e6 * std::pow(10, -17. / 5) / std::sqrt(0.1);
    for (const EphemerisEntry& entry : entries) {
        EXPECT_GE(entry["alt"], 20);
        // 25000 is the power over the system temperature, 450000 / 18, at a gain of 1. The signal
        // weakens with the square of the distance both ways, hence the fourth power.
        EXPECT_NEAR(entry["SNR"],
                    1e-10 * std::sqrt(3 * diameter) * diameter * 25000 / std::pow(entry["delta"], 4), 0.005);
    }
    EXPECT_EQ(trial.lines()[1], "Assumes power=450.00 kW, Tsys=18.0 deg K, gain 1.00 K/Jy");
}

TEST_F(AtMountLemmon, TheOptimalSiteHasTheSunAThirdOfTheElongationDown) {
    trial.location = "Opt";
    const EphemerisEntry entry = trial.at(kSampleEpoch + 150);
    // Sun and object share one vertical circle, so the two angles add up to the elongation: at 60
    // degrees the Sun is 20 down and the object 40 up.
    EXPECT_NEAR(entry["Sal"], -entry["elong"] / 3, 0.3);  // precession since 2000 is not allowed for
    EXPECT_NEAR(entry["alt"], entry["elong"] * 2 / 3, 0.3);
}

TEST_F(AtMountLemmon, AGroupObservesFromItsBestMember) {
    set_setting("GROUP_500", "M22 Lun G96 E12");
    for (const auto& [hours, code] : {std::pair{7, "G96"}, {15, "E12"}, {22, "M22"}}) {
        trial.location = code;
        const EphemerisEntry alone = trial.at(kSampleEpoch + hours / 24.);
        trial.location = "500";
        const EphemerisEntry grouped = trial.at(kSampleEpoch + hours / 24.);
        EXPECT_EQ(grouped["RA"], alone["RA"]) << code;
        EXPECT_EQ(grouped["alt"], alone["alt"]) << code;
    }
    EXPECT_THAT(shown_messages(), testing::Contains(HasSubstr("'Lun' is not a station on the Earth")));
}

TEST(SiteScope, ComesFromTheMostSpecificFile) {
    write_test_file("details.txt", "COD 703\nOBS Somebody\nCOD G96\nTEL 1.5-m reflector + CCD\nTEL 9-m\n");
    // 703 has no TEL line and falls back on 100 cm; G96 takes the first of its two, 1.5 m, with an
    // obstruction of a quarter of that, 37.5 cm. The earlier files stay in place below, so each
    // new one has to outrank them; %c in the setting becomes the station code.
    EXPECT_EQ(load_site_scope("703")->primary_diam, 100);
    EXPECT_EQ(load_site_scope("G96")->primary_diam, 150);
    EXPECT_EQ(load_site_scope("G96")->obstruction_diam, 37.5);
    write_test_file("own_G96.json", "\"G96\": {\n\"Primary\": 30\n}\n");
    set_setting("SCOPE_JSON_FILE", "own_%c.json");
    EXPECT_EQ(load_site_scope("G96")->primary_diam, 30);
    write_test_file("site_G96.txt", "Site: G96\nPrimary: 20\n");
    EXPECT_EQ(load_site_scope("G96")->primary_diam, 20);
}

}  // namespace
}  // namespace zelvanor
