// Every real observation file scans and loads whole. The counts are those of the cases' own index.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "lib/support/constants.h"
#include "obs/formats/angle_field.h"
#include "obs/formats/time_field.h"
#include "obs/radar_details.h"
#include "tests/harness/harness.h"
#include "tests/harness/load_file.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;

class CaseLoading : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_REFERENCE_DATA();
        use_reference_configuration();
    }
};

Observations load_case(const std::string& file) {
    Observations all;
    for (const Observations& object : load_all_objects(reference_file("cases/" + file)))
        all.insert(all.end(), object.begin(), object.end());
    return all;
}

int count_with_note(const Observations& observations, char note2) {
    return static_cast<int>(std::count_if(observations.begin(), observations.end(),
                                          [&](const ObservationRecord& obs) { return obs.note2 == note2; }));
}

void expect_same_radar_values(const ObservationRecord& a, const ObservationRecord& b) {
    const RadarDetails first = compute_radar_details(a);
    const RadarDetails second = compute_radar_details(b);
    EXPECT_NEAR(first.observed_delay, second.observed_delay, 1e-10);
    EXPECT_NEAR(first.delay_sigma, second.delay_sigma, 1e-10);
    EXPECT_NEAR(first.observed_doppler, second.observed_doppler, 1e-4);
    EXPECT_NEAR(first.doppler_sigma, second.doppler_sigma, 1e-4);
    EXPECT_EQ(first.freq_hz, second.freq_hz);
}

/// In radians: one unit of the last digit of the coarser of two angle fields.
double coarser_resolution(int first_precision, int second_precision, double seconds_to_arcsec) {
    const auto resolution = [](int precision) {
        return parse_angle_field(format_angle_field(0, precision)).resolution;
    };
    return std::max(resolution(first_precision), resolution(second_precision)) * seconds_to_arcsec *
           kRadiansPerArcsec;
}

void expect_same_optical_values(const ObservationRecord& a, const ObservationRecord& b) {
    EXPECT_NEAR(a.ra, b.ra, coarser_resolution(a.ra_precision, b.ra_precision, 15));
    EXPECT_NEAR(a.dec, b.dec, coarser_resolution(a.dec_precision, b.dec_precision, 1));
    EXPECT_EQ(a.obs_mag, b.obs_mag);
    EXPECT_EQ(a.mag_band, b.mag_band);
}

/// To the last digit of the coarser format. Sigmas and references are not in every format.
void expect_same_observation(const ObservationRecord& a, const ObservationRecord& b) {
    EXPECT_STREQ(a.packed_id, b.packed_id);
    EXPECT_STREQ(a.mpc_code, b.mpc_code);
    EXPECT_NEAR(a.jd, b.jd, std::max(time_resolution(a.time_precision), time_resolution(b.time_precision)));
    ASSERT_EQ(a.note2, b.note2);
    if (is_radar(a))
        expect_same_radar_values(a, b);
    else
        expect_same_optical_values(a, b);
}

struct CaseCounts {
    const char* file;
    int objects;
    int reported;
    int spacecraft = 0;
    int roving = 0;
    int lost = 0;  ///< reported observations that do not become a record of their own
};

const CaseCounts kCases[] = {
    {"2008TC3/2008TC3.txt", 1, 883},
    {"2024MK/2024MK.txt", 1, 843},
    {"2023QR6/2023QR6.txt", 1, 31, 23},
    {"2008EK68/2008EK68.txt", 1, 10},
    {"2020NB1/2020NB1.txt", 2, 44, 7},
    {"2018LA/2018LA.txt", 1, 18},
    {"99942_Apophis/99942.dat", 1, 7819},
    {"433_Eros/433.txt", 1, 17020, 1790, 448},
    {"433_Eros_rwo/433.rwo", 1, 17608, 1790, 696},
    // Those of 1801 to 1803 are more than MAX_OBSERVATION_SPAN before the last.
    {"1_Ceres/mpc_ceres_data.txt", 1, 7617, 105, 0, 71},
    {"3666_Holman/03666.txt", 1, 4313, 126},
    {"119839/119839.psv", 1, 587},
    {"742428/742428.psv", 1, 117},
    {"609631/609631.psv", 1, 109},
    {"2000FV53/2000FV53.psv", 1, 28, 1},
    {"3I_ATLAS/3I_ATLAS.psv", 1, 48},
    {"1I_Oumuamua/observations.txt", 1, 222, 30},
    {"12893_debian/12893.txt", 1, 1401, 14},
    {"2020BX12_rwo/2020BX12.rwo", 1, 166, 4},
    {"1979XB_rwo/1979XB.rwo", 1, 18},
    {"33803/33803.obs", 1, 129},
    {"K25D50B/K25D50B.obs", 1, 20},
    {"G96_tracklets/G96_20131004_1A_N20016_01_0001.mpcd.xml", 23, 92},
    // Nineteen lines repeat others, one of them with a discovery asterisk added.
    {"DES_TNOs/newy6.txt", 460, 6585, 0, 0, 19},
    // A delay and a Doppler shift of one instant become one record.
    {"4179_Toutatis_radar/a4179_radar.xml", 1, 56, 0, 0, 18},
    // Positions given as offsets from a star are not read; they are reported as unreadable.
    {"319_occultation/319.psv", 1, 4, 0, 0, 4},
    {"2016SK99_tracklet/sample.xml", 1, 3},
    {"submission_headers/header.mpc", 3, 9},
    {"100P/100P.txt", 1, 12},
    // The index counts lines, and 21 spacecraft and 17 radar observations take two.
    {"1862_Apollo/1862.obs", 1, 1399 - 21 - 17, 21},
    // One body under two designations.
    {"2015AB/2015AB.obs", 2, 37},
};

TEST_F(CaseLoading, EveryFileGivesItsObjectsAndObservations) {
    for (const CaseCounts& expected : kCases) {
        SCOPED_TRACE(expected.file);
        const auto objects = find_objects_in_file(reference_file(std::string("cases/") + expected.file));
        ASSERT_TRUE(objects);
        int scanned = 0;
        for (const ObjectId& id : *objects)
            scanned += id.n_obs;
        EXPECT_EQ(std::ssize(*objects), expected.objects);
        EXPECT_EQ(scanned, expected.reported);

        const Observations loaded = load_case(expected.file);
        EXPECT_EQ(std::ssize(loaded), expected.reported - expected.lost);
        EXPECT_EQ(count_with_note(loaded, 'S'), expected.spacecraft);
        EXPECT_EQ(count_with_note(loaded, 'V'), expected.roving);
    }
}

TEST_F(CaseLoading, TwoFormatsOfOneSetGiveTheSameRecords) {
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {
        {"2016SK99_tracklet/sample.obs", "2016SK99_tracklet/sample.xml"},
        {"submission_headers/header.mpc", "submission_headers/header.mpc.xml"},
        {"G96_tracklets/G96_20131004_1A_N20016_01_0001.mpcd.xml",
         "G96_tracklets/G96_20131004_1A_N20016_01_0001.mpcd.xml.psv"},
        {"4179_Toutatis_radar/a4179_radar.mpc", "4179_Toutatis_radar/a4179_radar_split.mpc"},
        {"4179_Toutatis_radar/a4179_radar.mpc", "4179_Toutatis_radar/a4179_radar.xml"},
        {"4179_Toutatis_radar/a4179_radar.mpc", "4179_Toutatis_radar/a4179_radar.psv"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.second);
        const Observations first = load_case(pair.first);
        const Observations second = load_case(pair.second);
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            expect_same_observation(first[i], second[i]);
    }
}

/// The row that gives the line's time, direction and observer; null when there is none. Station codes cannot
/// tell, since roving observers get theirs in order of appearance.
const ObservationRecord* find_row(const Observations& rows, const ObservationRecord& line) {
    constexpr double kSameTime = 1e-7;
    const auto is_earlier = [&](const ObservationRecord& row) { return row.jd < line.jd - kSameTime; };
    for (auto row = std::partition_point(rows.begin(), rows.end(), is_earlier);
         row != rows.end() && row->jd < line.jd + kSameTime; ++row)
        if (vec3_length(row->vect - line.vect) < 0.02 * kRadiansPerArcsec &&
            vec3_length(row->obs_posn - line.obs_posn) * kKmPerAu < 0.5)
            return &*row;
    return nullptr;
}

TEST_F(CaseLoading, ErosIsTheSameInItsResidualFile) {
    const Observations rows = load_case("433_Eros_rwo/433.rwo");
    int missing = 0;
    int other_bands = 0;
    for (const ObservationRecord& line : load_case("433_Eros/433.txt")) {
        const ObservationRecord* row = find_row(rows, line);
        if (!row) {
            ++missing;
            continue;
        }
        other_bands += row->mag_band != line.mag_band;
        ASSERT_EQ(std::tie(row->note2, row->obs_mag, row->astrometric_net),
                  std::tie(line.note2, line.obs_mag, line.astrometric_net))
            << "JD " << std::fixed << line.jd;
    }
    EXPECT_EQ(missing, 1);      // one of July 1949, which the two files date a day apart
    EXPECT_EQ(other_bands, 6);  // the residual file itself says 'j' where the other says 'V'
}

}  // namespace
}  // namespace zelvanor
