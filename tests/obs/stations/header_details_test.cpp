/*
 * Checks how header lines are gathered by station: lines go in one at a time, and the order
 * decides which stations own them.
 */
#include "obs/stations/header_details.h"

#include <gmock/gmock.h>

namespace zelvanor {
namespace {

using ::testing::ElementsAre;

TEST(HeaderDetails, LinesGoToTheStationsLastNamed) {
    // The first line precedes any COD line and so belongs to no station. The shared COD line gives
    // "OBS Both" to 703 and 568, until "COD 568" leaves 568 alone to receive "TEL One".
    for (const char* line : {"OBS Nobody's", "COD Multi 703, 568", "OBS Both\r\n", "XYZ Unlisted",
                             "COM Sigmas 0.5", "COM IDs trkSub:a", "COD 568", "TEL One"})
        add_obs_details_line(line);
    EXPECT_THAT(get_code_details("703"), ElementsAre("COD Multi 703, 568", "OBS Both"));
    EXPECT_THAT(get_code_details("568"), ElementsAre("COD Multi 703, 568", "OBS Both", "COD 568", "TEL One"));
    EXPECT_TRUE(get_code_details("691").empty());
    free_obs_details();
    // Freeing also forgets the current station, so a line without a new COD has no owner.
    EXPECT_EQ(add_obs_details_line("OBS Late"), HeaderLineUse::kIgnored);
    EXPECT_TRUE(get_code_details("568").empty());
}

TEST(HeaderDetails, ListHandedOutNeverChanges) {
    add_obs_details_line("COD 568");
    const HeaderLines early = get_code_details("568");
    // Thousands of additions make the stored list grow while the earlier one is still held.
    for (int i = 0; i < 5000; ++i)
        add_obs_details_line("COM more");
    EXPECT_THAT(early, ElementsAre("COD 568"));
    EXPECT_EQ(get_code_details("568").size(), 5001u);
}

}  // namespace
}  // namespace zelvanor
