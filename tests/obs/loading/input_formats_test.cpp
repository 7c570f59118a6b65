// One set of observations, of every kind, loads alike from each input format.
#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "obs/radar_details.h"
#include "tests/harness/load_file.h"
#include "tests/obs/observation_lines.h"

namespace zelvanor {
namespace {

// From the ground, from a spacecraft, from a roving observer, and by radar.
const std::string kLines = file_of({
    "     K14A00A  C2014 01 01.25000 05 32 36.00 +13 59 42.0           9.1 Vq     G96",
    "     K14A00A  S2014 01 01.31250 05 30 00.00 +13 57 00.0          19.15Vq     C51",
    "     K14A00A  s2014 01 01.31250 1 -  551.3444 + 4903.6299 - 4230.6726        C51",
    "     K14A00A  V2014 01 01.37500 05 24 00.00 -00 30 00.0                q     247",
    "     K14A00A  v2014 01 01.37500 1 249.250000 +05.500000  2510                247",
    "     K14A00A  R2014 01 01.50000    300000000000                8560 253 JPLRS253",
    "     K14A00A  r2014 01 01.50000 C         10000                     253 JPLRS253",
});

// The rows restate kLines in other units: 83.15 degrees is 05 32 36, 07:30 is 0.3125 day, and
// longitude -110.75 is 249.25 counted eastward. A second heading row changes the columns for the
// radar row.
const std::string kPsv = file_of({
    "provID|mode|stn|obsTime|ra|dec|mag|band|astCat|sys|ctr|pos1|pos2|pos3",
    "2014 AA|CCD|G96|2014-01-01T06:00:00Z|83.15000|13.99500|9.1|V|UCAC4|||||",
    "2014 "
    "AA|CCD|C51|2014-01-01T07:30:00Z|82.50000|13.95000|19.15|V|UCAC4|ICRF_KM|399|-551.3444|4903.6299|-4230."
    "6726",
    "2014 AA|CCD|247|2014-01-01T09:00:00Z|81.00000|-0.50000|||UCAC4|WGS84|399|-110.75|5.5|2510",
    "provID|trx|rcv|obsTime|delay|rmsDelay|com|frq",
    "2014 AA|253|253|2014-01-01T12:00:00Z|30|1|1|8560",
});

// The fields between the arguments are fixed accuracy figures. The format does not pad its
// arguments, so callers must pass them at full width, as in "9.1  V" or six blanks for no
// magnitude.
std::string optical_row(const char* kind_and_time, const char* ra, const char* dec, const char* magnitude,
                        const char* station) {
    return format_text(
        " 2014AA    %s       1.000E-05 %s  1.500E-01    0.600 F    0.000    0.000 %s  1.000E-01    0.400 F   "
        " 0.000    0.000 %s  0.70   0.00   q %s      0.92 1 1",
        kind_and_time, ra, dec, magnitude, station);
}

// Radar is given here as a distance in km: 30 s of light travel there and back is 299792.458 * 30
// / 2 = 4496886.87, and 1 microsecond of delay is 0.1499.
std::string rwo_rows() {
    return file_of({
        optical_row("O C   2014 01 01.25000", "05 32 36.000", "+13 59 42.00", "9.1  V", "G96"),
        optical_row("S S   2014 01 01.31250", "05 30 00.000", "+13 57 00.00", "19.15V", "C51"),
        " 2014AA    S s   2014 01 01.31250 1   -551.3444   4903.6299  -4230.6726 C51",
        optical_row("O V   2014 01 01.37500", "05 24 00.000", "-00 30 00.00", "      ", "247"),
        " 2014AA    O v   2014 01 01.37500 249.250000   5.500000   2510.0 247",
        " 2014AA    R c   2014 01 01 12:00:00   4496886.87000   0.14990   0.14990 F     0.00000    -0.01963  "
        "  -14  -14        0.18  1",
    });
}

void expect_same_record(const ObservationRecord& found, const ObservationRecord& expected) {
    // Fields that must agree exactly are compared as one text, so a failure shows them together.
    const auto columns = [](const ObservationRecord& obs) {
        return format_text("%s %c %5.2f%c%c %s", obs.packed_id, obs.note2, obs.obs_mag, obs.mag_band,
                           obs.astrometric_net, obs.mpc_code);
    };
    EXPECT_EQ(columns(found), columns(expected));
    // A billionth of a day is about 0.09 ms, which leaves room for rounding in the different ways
    // of writing a time.
    EXPECT_NEAR(found.jd, expected.jd, 1e-9);
    EXPECT_LT(vec3_length(found.vect - expected.vect), 1e-12);
    // Positions are in au, and the limit is 1 m once they are turned into km.
    EXPECT_LT(vec3_length(found.obs_posn - expected.obs_posn) * kKmPerAu, 1e-3);
    EXPECT_TRUE(found.is_included);
    if (is_radar(found)) {
        // The formats state the delay in different units, so the check is made on the derived
        // values, 30 s and 1 microsecond.
        EXPECT_NEAR(compute_radar_details(found).observed_delay, 30, 1e-8);
        EXPECT_NEAR(compute_radar_details(found).delay_sigma, 1e-6, 1e-9);
    }
}

TEST(InputFormats, GiveTheSameRecords) {
    // Seven lines give four records, since the spacecraft, roving and radar observations take two
    // lines each.
    const std::vector<ObservationRecord> expected = load_observation_text(kLines);
    ASSERT_EQ(expected.size(), 4U);
    // The first format is loaded a second time, which also shows that a load does not depend on
    // the one before.
    for (const std::string& contents : {kLines, kPsv, rwo_rows()}) {
        SCOPED_TRACE(contents);
        const std::vector<ObservationRecord> loaded = load_observation_text(contents);
        ASSERT_EQ(loaded.size(), expected.size());
        for (std::size_t i = 0; i < loaded.size(); ++i)
            expect_same_record(loaded[i], expected[i]);
    }
}

TEST(InputFormats, AnAdesOffsetCountsFromItsCentre) {
    const std::vector<ObservationRecord> loaded =
        load_observation_text(file_of({"provID|stn|obsTime|ra|dec|sys|ctr|pos1|pos2|pos3",
                                       "2014 AA|C49|2014-01-01T06:00:00Z|83.15|13.99|ICRF_AU|10|0.96|0|0"}));
    ASSERT_EQ(loaded.size(), 1U);
    // Centre 10 is the Sun, so the offset alone is the heliocentric position and no position of
    // the Earth is added. An offset along x is the same in equatorial and ecliptic axes.
    EXPECT_LT(vec3_length(loaded[0].obs_posn - Vec3{0.96, 0, 0}), 1e-12);
}

}  // namespace
}  // namespace zelvanor
