// Real observations survive being written and read again, and our ADES documents meet the IAU's schema.
#include <gtest/gtest.h>

#include <algorithm>

#include "output/observations/ades_writer.h"
#include "output/observations/observation_file.h"
#include "tests/harness/load_file.h"
#include "tests/output/observations/sample_records.h"

namespace zelvanor {
namespace {

using Observations = std::vector<ObservationRecord>;

class ObservationFiles : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_REFERENCE_DATA();
        use_reference_configuration();
        observations = load_all_objects(reference_file(std::string("cases/") + GetParam())).at(0);
    }

    void expect_same_after_reading(const char* file_name) {
        Observations read = load_observation_text(read_test_file(file_name));
        // Two measurements of one exposure are ordered by their references, which ADES files of ours lack.
        for (Observations* list : {&observations, &read})
            std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
                return std::pair(a.jd, a.ra) < std::pair(b.jd, b.ra);
            });
        ASSERT_EQ(read.size(), observations.size());
        for (size_t i = 0; i < read.size() && !HasFailure(); ++i) {
            SCOPED_TRACE(format_text("record %zu, from %s", i, read[i].mpc_code));
            expect_same_measurement(observations[i], read[i]);
        }
    }

    Observations observations;
};

TEST_P(ObservationFiles, EightyColumnsReadBack) {
    ASSERT_TRUE(write_observation_file(observations, false, 0));
    expect_same_after_reading("observe.txt");
}

TEST_P(ObservationFiles, AdesReadsBack) {
    ASSERT_TRUE(write_ades_file("observe.xml", observations));
    std::erase_if(observations, is_radar);
    expect_same_after_reading("observe.xml");
}

INSTANTIATE_TEST_SUITE_P(Cases, ObservationFiles,
                         testing::Values("433_Eros/433.txt", "1862_Apollo/1862.obs", "2008TC3/2008TC3.txt",
                                         "1I_Oumuamua/observations.txt", "119839/119839.psv",
                                         "2000FV53/2000FV53.psv", "3I_ATLAS/3I_ATLAS.psv",
                                         "2020BX12_rwo/2020BX12.rwo"));

// The schema demands a contact, a measurer and a telescope for each station, and a band for each magnitude.
// Files of published observations have none of the first three and often lack the last.
TEST(AdesSchema, IsMetGivenHeadersAndBands) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    const std::string_view header[] = {"CON A. Smith", "MEA B. Jones", "TEL 1.5-m f/2 reflector + CCD"};
    for (const std::string file : {"2008TC3/2008TC3.txt", "2023QR6/2023QR6.txt", "2000FV53/2000FV53.psv",
                                   "3I_ATLAS/3I_ATLAS.psv", "2020BX12_rwo/2020BX12.rwo"}) {
        Observations observations = load_all_objects(reference_file("cases/" + file)).at(0);
        for (ObservationRecord& obs : observations) {
            obs.obs_details = header;
            if (obs.mag_band == ' ')
                obs.mag_band = 'B';
        }
        ASSERT_TRUE(write_ades_file("observe.xml", observations));
        EXPECT_TRUE(xmllint_accepts({"--schema", reference_file("reference/general.xsd"), "observe.xml"}))
            << file;
    }
}

}  // namespace
}  // namespace zelvanor
