/*
 * Checks the text and the numbers of the ephemeris columns. Fields and headings are compared as
 * text, where widths matter. The numbers come from trial runs and are held against ERFA, against
 * differences between neighbouring steps of the same ephemeris, or against plain geometry. Entries
 * give angles in degrees while ERFA takes radians, so kDegree is applied where the two meet. The
 * last test asks which keys an entry has, for a column without meaning for the observer or the
 * orbit is left out.
 */
#include <erfa.h>
#include <gmock/gmock.h>

#include <random>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/settings.h"
#include "lib/time/delta_t.h"
#include "lib/time/time_scales.h"
#include "obs/stations/observatory_codes.h"
#include "output/ephemeris/column_fields.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::MatchesRegex;

constexpr double kDegree = kRadiansPerDegree;

struct Columns : testing::Test {
    EphemerisTrial trial{sample_orbit(), kSampleEpoch};

    Columns() {
        fixed_absolute_magnitude = 15;
        trial.options = kEveryColumn;
    }
};

// The angle at `from` towards `to`, from north through east. eraPas gives -180 to 180 degrees, in
// radians; eraAnp moves that to 0 to 360, so -90 becomes 270.
double position_angle(const EphemerisEntry& from, const EphemerisEntry& to) {
    return eraAnp(
               eraPas(from["RA"] * kDegree, from["Dec"] * kDegree, to["RA"] * kDegree, to["Dec"] * kDegree)) /
           kDegree;
}

TEST(ColumnFields, KeepTheirWidthAtEverySize) {
    const std::pair<std::string, const char*> cases[] = {{sky_rate_field(-99.5), "-99.500"},
                                                         {sky_rate_field(100), " 100.00"},
                                                         {sky_rate_field(-12345), " -12345"},
                                                         {sky_rate_field(2e6), "-------"},
                                                         {speed_field(-9.5), " -9.500"},
                                                         {speed_field(42.126), "  42.13"},
                                                         {speed_field(3e6), "  10.0c"},
                                                         {speed_field(1e15), " !!!!!!"},
                                                         {speed_field(NAN), " !!!!!!"},
                                                         {radar_snr_field(0.5), "0.50"},
                                                         {radar_snr_field(512.6), " 513"},
                                                         {radar_snr_field(12345), " 12k"},
                                                         {radar_snr_field(2.5e6), "2.5M"},
                                                         {radar_snr_field(1e24), "!!!!"},
                                                         {magnitude_field(18.3, {}), " 18.3"},
                                                         {magnitude_field(18.3, {.doubtful = true}), " 18??"},
                                                         {magnitude_field(18.3, {2, false, true}), " 18.3?"},
                                                         {magnitude_field(999, {.in_shadow = true}), " Sha "},
                                                         {magnitude_field(999, {2, true}), " 999.0"},
                                                         {magnitude_field(-12.7, {}), " -13 "}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(Columns, DefaultLayoutAndItsSettings) {
    trial.options = 0;
    std::vector<std::string> lines = trial.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "#(500) Geocentric");
    EXPECT_EQ(lines[1], "Date (UTC)   RA             Dec           delta  r     elong  mag");
    EXPECT_EQ(lines[2], "---- -----  ------------   ------------  ------ ------ -----  ---");
    EXPECT_THAT(lines[3],
                MatchesRegex(R"(2020 01 01  .. .. ..\....   \+.. .. ..\...  1\..... 2\..... 1..\.. 1.\..)"));

    // 205 gives right ascension in degrees with five decimals and 104 declination with four, as
    // the pattern below spells out. The two decimals of the hour come from the step text, 1.50h.
    set_setting("RA_DEC_FORMAT", "205,104");
    set_setting("MAG_DIGITS", "3");
    trial.step_text = "1.50h";
    trial.options = kEphemNoDelta | kEphemNoSolarDistance | kEphemNoElongation;
    lines = trial.lines();
    EXPECT_EQ(lines[1], "Date (UTC) HH.hh   RA          Dec       mag  ");
    EXPECT_THAT(lines[3], MatchesRegex(R"(2020 01 01 00\.00  ...\......   \+..\.....  1.\....)"));

    trial.options = kEphemComputerFriendly | kEphemVisibility;
    EXPECT_THAT(trial.lines(),
                testing::ElementsAre("#(500) Geocentric", MatchesRegex(R"(2458849\.500000000 [ 0-9.mM]+)")));
}

TEST_F(Columns, EveryLineIsAsWideAsItsTitles) {
    set_setting("SUPPRESS_EPHEM_COLORING", "1");
    set_setting("RADAR_G96", "450000,18,1,20,1e-12");
    // A second orbit, some 150 km off on each axis, fills the columns of uncertainty, which a
    // single orbit leaves out.
    trial.variants.push_back(add_scaled(trial.variants[0], 1e-6, {1, 1, 1, 0.01}));
    trial.options &= ~(kEphemMoids | kEphemGroundTrack);  // the one has no title; the other suits satellites
    trial.location = "G96";
    trial.step_text = "1h";
    trial.step_count = 24;
    const std::vector<std::string> lines = trial.lines();
    // Five lines of heading come before the 24 steps here, and index 3 holds the titles.
    ASSERT_EQ(lines.size(), 5u + 24);
    for (size_t i = 5; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), lines[3].size()) << lines[3] << '\n' << lines[i];
}

TEST_F(Columns, AltitudeAndAzimuthAgreeWithErfa) {
    double worst = 0;
    for (const char* code : {"G96", "E12", "M22"}) {
        const StationRecord site = lookup_observer_station(code).station;
        trial.location = code;
        // 173 hours are 7 days and 5 hours: the time of day moves on by 5 hours a step, and the 50
        // steps cover 353 days, so hour angle and season both vary.
        trial.step_text = "173h";
        trial.step_count = 50;
        for (const EphemerisEntry& ours : trial.entries()) {
            // TT - UTC less TT - UT1 leaves UT1 - UTC, which ERFA needs for the rotation of the
            // Earth.
            const double dut1 = tt_utc_difference(ours["JD"]) - delta_t_seconds(ours["JD"]);
            double azimuth = 0, zenith_distance = 0, unused = 0;
            // Proper motion, parallax and polar motion are zero, and zero pressure turns
            // refraction off; the last 1 is the wavelength in micrometres.
            eraAtco13(ours["RA"] * kDegree, ours["Dec"] * kDegree, 0, 0, 0, 0, ours["JD"], 0, dut1, site.lon,
                      site.lat, site.alt, 0, 0, 0, 0, 0, 1, &azimuth, &zenith_distance, &unused, &unused,
                      &unused, &unused);
            worst = std::max(worst, eraSeps(ours["az"] * kDegree, ours["alt"] * kDegree, azimuth,
                                            kHalfPi - zenith_distance));
        }
    }
    // The lower limit shows that positions were compared at all: without entries `worst` would
    // stay 0 and pass the upper one.
    EXPECT_THAT(worst / kDegree, testing::AllOf(testing::Gt(0), testing::Lt(0.01)));
    RecordProperty("worst_degrees", std::to_string(worst / kDegree));
}

TEST_F(Columns, OtherCoordinatesAgreeWithErfa) {
    const EphemerisEntry ours = trial.at(kSampleEpoch + 100);
    const double ra = ours["RA"] * kDegree, dec = ours["Dec"] * kDegree;
    double lon = 0, lat = 0;
    eraIcrs2g(ra, dec, &lon, &lat);
    EXPECT_NEAR(ours["Gal_Lon"], lon / kDegree, 1e-3);
    EXPECT_NEAR(ours["Gal_Lat"], lat / kDegree, 1e-3);
    eraEqec06(kJ2000, 0, ra, dec, &lon, &lat);
    EXPECT_NEAR(ours["topoLon"], lon / kDegree, 1e-3);
    EXPECT_NEAR(ours["topoLat"], lat / kDegree, 1e-3);

    const auto apart = [&](const std::string& a, const std::string& b) {
        return eraSeps(ours[a + "Lon"] * kDegree, ours[a + "Lat"] * kDegree, ours[b + "lon"] * kDegree,
                       ours[b + "lat"] * kDegree) /
               kDegree;
    };
    // The phase angle bisector is midway between the object's directions from the Sun and from the
    // Earth, so it is half the phase angle from either.
    EXPECT_NEAR(apart("helio", "PAB"), ours["ph_ang"] / 2, 1e-3);
    EXPECT_NEAR(apart("topo", "PAB"), ours["ph_ang"] / 2, 1e-3);

    double moon[2][3], sun[2][3], barycentric[2][3];
    eraMoon98(utc_to_tt_jd(ours["JD"]), 0, moon);
    eraC2s(moon[0], &lon, &lat);
    EXPECT_NEAR(ours["LuElo"], eraSeps(ra, dec, lon, lat) / kDegree, 0.01);
    eraEpv00(utc_to_tt_jd(ours["JD"]), 0, sun, barycentric);
    eraC2s(sun[0], &lon, &lat);  // of the Earth from the Sun: the point opposite the Sun
    // The point opposite the Sun lies on the great circle through Sun and object, so the direction
    // towards it is the direction away from the Sun.
    EXPECT_NEAR(ours["PsAng"], eraAnp(eraPas(ra, dec, lon, lat)) / kDegree, 0.01);
    EXPECT_EQ(ours.text("Con"), "Gem");
}

TEST_F(Columns, RatesAreThoseOfThePositions) {
    constexpr double kHours = 0.1;
    trial.location = "G96";
    trial.start_jd = kSampleEpoch + 70;
    trial.step_text = "0.05h";
    trial.step_count = 3;
    const std::vector<EphemerisEntry> e = trial.entries();
    // The outer steps are 2 x 0.05 = 0.1 hours apart with the middle one halfway, so a steady
    // change of rate cancels out; kHours must follow the step. Degrees times 60 per hour give
    // arcminutes per hour, and a difference in RA shrinks by the cosine of the declination.
    const double east = (e[2]["RA"] - e[0]["RA"]) * std::cos(e[1]["Dec"] * kDegree) * 60 / kHours;
    const double north = (e[2]["Dec"] - e[0]["Dec"]) * 60 / kHours, rate = std::hypot(east, north);
    EXPECT_NEAR(e[1]["RAvel"], east, rate * 2e-4);
    EXPECT_NEAR(e[1]["decvel"], north, rate * 2e-4);
    EXPECT_NEAR(e[1]["motion_rate"], rate, rate * 2e-4);
    EXPECT_NEAR(e[1]["motionPA"], position_angle(e[0], e[2]), 0.01);
    EXPECT_NEAR(e[1]["rvel"], (e[2]["delta"] - e[0]["delta"]) * kKmPerAu / (kHours * kSecondsPerHour), 0.002);
}

TEST_F(Columns, FromTheSunAnObjectLiesInItsPlaneAndTrailsItsMotion) {
    trial.location = "Sun";
    const EphemerisEntry from_sun = trial.at(kSampleEpoch);
    // The Sun lies in the plane of an orbit about it, so seen from there the angle to that plane
    // is zero.
    EXPECT_NEAR(from_sun["PlAng"], 0, 1e-3);
    EXPECT_NEAR(std::fabs(from_sun["PsAMV"] - from_sun["motionPA"]), 180, 1e-2);
    trial.location = "500";  // the Earth is south of the plane after passing its ascending node
    EXPECT_LT(trial.at(kSampleEpoch + 50)["PlAng"], -1);
}

TEST_F(Columns, TheGroundTrackPassesWhereTheObjectIsOverhead) {
    const EphemerisEntry track = trial.at(kSampleEpoch + 0.3);
    // 6374 km is the Earth's radius under this track, between 6357 at the poles and 6378 at the
    // equator.
    EXPECT_NEAR(track["alt(km)"], track["delta"] * kKmPerAu - 6374, 10);
    trial.location = format_text("%fN %fE", track["lat"], track["lon"]);
    EXPECT_NEAR(trial.at(kSampleEpoch + 0.3)["alt"], 90, 1e-3);
}

TEST_F(Columns, TwoOrbitsAndAGaussianSampleGiveTheSameUncertainty) {
    const OrbitVector nominal = trial.variants[0];
    const OrbitVector long_axis{2e-5, -3e-5, 1.5e-5, 1e-7, 3e-7}, short_axis{0, 0, 1e-6};
    trial.variants = {add_scaled(nominal, 1, long_axis)};
    const EphemerisEntry moved = trial.at(kSampleEpoch + 5);
    // The nominal orbit has to come first: the entry's position is that of the first variant, and
    // the second stands one sigma away. With two orbits the spread is simply their difference.
    trial.variants.insert(trial.variants.begin(), nominal);
    const EphemerisEntry pair = trial.at(kSampleEpoch + 5);
    // The uncertainty is a line without a front or back, so its angle is taken modulo 180.
    EXPECT_NEAR(pair["sigPA"], std::fmod(position_angle(pair, moved), 180), 0.5);
    EXPECT_NEAR(pair["sgDel"], std::fabs(moved["delta"] - pair["delta"]), 1e-11);

    // The spreads of distance and radial velocity need the second orbit even without the sky's sigma.
    trial.options &= ~kEphemPositionSigma;
    const EphemerisEntry without_sky = trial.at(kSampleEpoch + 5);
    EXPECT_FALSE(without_sky.values.contains("sigPos"));
    EXPECT_NEAR(without_sky["sgDel"], std::fabs(moved["delta"] - pair["delta"]), 1e-11);
    EXPECT_NEAR(without_sky["sigRV"], std::fabs(moved["rvel"] - pair["rvel"]), 1e-6);
    trial.options = kEveryColumn;

    std::mt19937 random(1);
    std::normal_distribution<> gauss;
    trial.variants = {nominal};
    // A sigma from 2000 orbits is itself uncertain by 1 / sqrt(4000), or 1.6 percent, so the 5
    // percent allowed below is about three times that. The seed is fixed, so runs with the same
    // standard library draw the same orbits.
    while (trial.variants.size() < 2000) {
        const OrbitVector along = add_scaled(nominal, gauss(random), long_axis);
        trial.variants.push_back(add_scaled(along, gauss(random), short_axis));
    }
    const EphemerisEntry sample = trial.at(kSampleEpoch + 5);
    for (const char* key : {"sigPos", "sgDel", "sigRV"})
        EXPECT_NEAR(sample[key] / pair[key], 1, 0.05) << key;
    EXPECT_NEAR(sample["sigPA"], pair["sigPA"], 1);

    set_setting("SIGMA_MULTIPLIER", "3");
    EXPECT_NEAR(trial.at(kSampleEpoch + 5)["sigPos"], 3 * sample["sigPos"], 0.01);
}

TEST_F(Columns, ThoseWithoutMeaningAreLeftOut) {
    const auto keys = [&] {
        std::vector<std::string> present;
        const EphemerisEntry entry = trial.at(kSampleEpoch);
        for (const char* key : {"alt", "SNR", "sigPos", "sgDel", "mag", "LuElo", "EaElo"})
            if (entry.values.contains(key))
                present.push_back(key);
        return present;
    };
    EXPECT_THAT(keys(), testing::ElementsAre("mag", "LuElo"));
    trial.location = "Opt";
    EXPECT_THAT(keys(), testing::ElementsAre("alt", "SNR", "mag", "LuElo"));
    trial.location = "Lun";
    fixed_absolute_magnitude = 0;
    // On the Moon with an absolute magnitude of 0, the magnitude, altitude and SNR go, and the
    // Earth's elongation takes the place of the Moon's. The two settings below together bring the
    // first three back.
    EXPECT_THAT(keys(), testing::ElementsAre("EaElo"));
    set_setting("GEO_QUANTITIES", "1");
    set_setting("ABS_MAG", "12");
    EXPECT_THAT(keys(), testing::ElementsAre("alt", "SNR", "mag", "EaElo"));
}

}  // namespace
}  // namespace zelvanor
