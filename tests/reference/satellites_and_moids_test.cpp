// The satellite theories and the MOID against JPL's Horizons and Small-Body Database.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "lib/bodies/body_masses.h"
#include "lib/bodies/body_state.h"
#include "lib/bodies/galilean_satellites.h"
#include "lib/bodies/planet_cache.h"
#include "lib/bodies/saturn_satellites.h"
#include "lib/frames/body_figure.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/orbits/moid.h"
#include "lib/orbits/planet_elements.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"
#include "tests/lib/orbits/orbit_fixtures.h"

namespace zelvanor {
namespace {

using Row = std::vector<std::string>;

// Drops the heading row. The expectation matters because the callers loop over the rows, and a
// table without data would pass every test in silence.
std::vector<Row> horizons_rows(const std::string& name) {
    std::vector<Row> rows = read_csv_rows(reference_file("reference/horizons/" + name));
    EXPECT_GT(rows.size(), 1U);
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

// The theory's distances fit a Jupiter of about 71,420 km, so today's 71,492 km puts every satellite 0.1
// per cent too far out; and its longitudes, fitted to older observations, drift after about 2030.
TEST(ReferenceSatellites, GalileanPositionsFrom1931To2068) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const std::map<std::string, int> index{{"Io", 0}, {"Europa", 1}, {"Ganymede", 2}, {"Callisto", 3}};
    std::map<std::string, double> worst_km;
    for (const Row& row : horizons_rows("galilean.csv")) {
        const double jd = text_to_double(row[1]);
        const Vec3 expected =
            Vec3{text_to_double(row[2]), text_to_double(row[3]), text_to_double(row[4])} * kKmPerAu;
        // The theory gives positions in equatorial radii of Jupiter, on the ecliptic of date. The
        // radius is in metres, hence the division to get kilometres.
        const Vec3 of_date = galilean_satellite_positions(jd).satellites[index.at(row[0])] *
                             (body_equatorial_radius(kJupiter) / 1000);
        // Precession to 2000 has to come before the turn to the equator, since the matrix works on
        // ecliptic axes. The result is then in the frame of the Horizons rows.
        const Vec3 ours = ecliptic_to_equatorial_j2000(
            matrix3_apply(ecliptic_precession_matrix(jd_to_year(jd), 2000), of_date));
        worst_km[row[0]] = std::max(worst_km[row[0]], vec3_length(ours - expected));
        // The ratio of the two radii, 71,492 / 71,420, is 1.00101. The margin is half the excess,
        // so a ratio of exactly 1 fails too.
        EXPECT_NEAR(vec3_length(ours) / vec3_length(expected), 1.001, 5e-4) << row[0] << " at " << row[1];
        if (jd < year_to_jd(2030)) {
            // The cross product leaves only the part of the error across the line to the
            // satellite. The known excess in distance would otherwise use up the limit: 0.1 per
            // cent of Callisto's 1.88 million km is nearly 1,900 km.
            EXPECT_LT(vec3_length(vec3_cross(unit_vector(ours), expected)), 1000)
                << row[0] << " at " << row[1];
        }
    }
    for (const auto& [moon, km] : worst_km)
        std::printf("%-8s at most %4.0f km from Horizons\n", moon.c_str(), km);
}

RaDec row_direction(const Row& row) {
    // The sign is read from the text and applied last, because a leading "-00" has no sign left as
    // a number. "-00 30 36" becomes -(0 + 0.5 + 0.01), or -0.51.
    const auto sexagesimal = [](std::string_view text) {
        const double value = std::fabs(text_to_double(slice(text, 0, text.find(' '))));
        const std::vector<std::string_view> words = split_words(text);
        return (text.starts_with('-') ? -1 : 1) *
               (value + text_to_double(words[1]) / 60 + text_to_double(words[2]) / 3600);
    };
    return {sexagesimal(row[2]) * kRadiansPerHour, sexagesimal(row[3]) * kRadiansPerDegree};
}

TEST(ReferenceSatellites, HyperionInDecember2014) {
    SKIP_WITHOUT_REFERENCE_DATA();
    // The seconds carry UTC to Terrestrial Time: 35 leap seconds at that date and the constant
    // 32.184.
    double jd = 2457001.5 + 67.184 / kSecondsPerDay;  // the rows are daily from December 10, 0h UTC
    double worst_arcsec = 0;
    for (const Row& row : horizons_rows("satellites_radec.csv")) {
        if (row[0] != "hyperion")
            continue;
        const Vec3 earth = earth_moon_posn(jd).earth;
        // The light left Saturn earlier, by 83 minutes at a distance of 10 AU. One step is enough
        // here, as Saturn's distance hardly changes in that time.
        const double emitted =
            jd - vec3_length(get_cached_planet_position(kSaturn, jd) - earth) / kSpeedOfLight;
        // Planet and satellite are taken at the time of emission, but the Earth at the time of
        // observation.
        const Vec3 ours = get_cached_planet_position(kSaturn, emitted) +
                          saturn_satellite_position(emitted, SaturnSatellite::kHyperion) - earth;
        const RaDec expected = row_direction(row);
        // The difference between two unit vectors is, for small angles, the angle itself in
        // radians. It needs no care for right ascension near 0h or high declinations.
        const Vec3 miss =
            unit_vector(ecliptic_to_equatorial_j2000(ours)) - vec3_from_polar(expected.ra, expected.dec);
        worst_arcsec = std::max(worst_arcsec, vec3_length(miss) * kArcsecPerRadian);
        // Advances only for Hyperion's rows, since the others skip it. The date is counted, not
        // read, so a missing or misplaced row would shift all that follow.
        jd += 1;
    }
    std::printf("Hyperion at most %.2f\" from Horizons\n", worst_arcsec);
    EXPECT_LT(worst_arcsec, 4) << "2 per cent of the orbit's radius, decades after the theory was fitted";
}

// JPL measures against the osculating orbit of the Earth itself at the epoch, which the Moon pulls up to
// 1e-3 AU from the mean orbit that the elements file uses.
TEST(ReferenceMoid, EarthMoidsOfTheSmallBodyDatabase) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const Row& row : horizons_rows("sbdb_orbits.csv")) {
        // Column 2 has the epoch, 3 to 7 the elements and 19 the published MOID.
        const auto field = [&](int column) { return text_to_double(row[column]); };
        const double epoch = field(2);
        const double expected = field(19);
        const ElementsRecord object = make_test_orbit(field(3), field(4), field(5), field(6), field(7));
        // The Earth's own mass is added to the Sun's, as its relative motion depends on the sum of
        // the two.
        const ElementsRecord earth =
            osculating_elements(get_body_position_velocity(epoch, kEarth), epoch, kSolarGm + body_gm(kEarth));
        const double osculating = compute_moid(earth, object).distance;
        const double mean =
            compute_moid(*approx_planet_elements(kEarth, centuries_since_j2000(epoch)), object).distance;
        std::printf("%-9s JPL %.6f AU; osculating Earth %+.1e, mean Earth %+.1e\n", row[0].c_str(), expected,
                    osculating - expected, mean - expected);
        // The osculating orbit repeats JPL's definition and must agree a hundred times more
        // closely than the mean one.
        EXPECT_NEAR(osculating, expected, 1e-5) << row[0];
        EXPECT_NEAR(mean, expected, 1e-3) << row[0];
    }
}

}  // namespace
}  // namespace zelvanor
