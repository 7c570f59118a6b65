// Every real observation file scans and loads whole. The counts are those of the cases' own index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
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

struct CaseCounts {
    const char* file;
    int objects;
    int reported;
    int spacecraft = 0;
    int roving = 0;
    int merged = 0;  ///< reported observations that do not become a record of their own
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
    {"1_Ceres/mpc_ceres_data.txt", 1, 7617, 105},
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
    {"DES_TNOs/newy6.txt", 460, 6585},
    {"4179_Toutatis_radar/a4179_radar.xml", 1, 56},
    {"319_occultation/319.psv", 1, 4},
    {"2016SK99_tracklet/sample.xml", 1, 3},
    {"submission_headers/header.mpc", 3, 9},
    {"100P/100P.txt", 1, 12},
    {"1862_Apollo/1862.obs", 1, 1399},
    {"2015AB/2015AB.obs", 1, 37},
};

TEST_F(CaseLoading, EveryFileGivesItsObjectsAndObservations) {
    for (const CaseCounts& expected : kCases) {
        SCOPED_TRACE(expected.file);
        const auto objects = find_objects_in_file(reference_file(std::string("cases/") + expected.file));
        ASSERT_TRUE(objects);
        int scanned = 0;
        for (const ObjectId& id : *objects) scanned += id.n_obs;
        EXPECT_EQ(std::ssize(*objects), expected.objects);
        EXPECT_EQ(scanned, expected.reported);

        const Observations loaded = load_case(expected.file);
        EXPECT_EQ(std::ssize(loaded), expected.reported - expected.merged);
        EXPECT_EQ(count_with_note(loaded, 'S'), expected.spacecraft);
        EXPECT_EQ(count_with_note(loaded, 'V'), expected.roving);
        printf("== %s excluded %d\n", expected.file, (int)std::count_if(loaded.begin(), loaded.end(), is_never_included)); for (auto& m : shown_messages()) puts(m.substr(0,m.find('\n')).c_str()); shown_messages().clear(); //DBG
    }
}

}  // namespace
}  // namespace zelvanor
