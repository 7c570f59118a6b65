/*
 * Checks that Delta T, with a finals table loaded, meets published values within a millisecond.
 */
#include <gtest/gtest.h>

#include "lib/time/delta_t.h"
#include "lib/time/eop_table.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(IersFinals, GiveThePublishedDeltaT) {
    SKIP_WITHOUT_REFERENCE_DATA();
    ASSERT_GT(load_eop_file(reference_file("cases/config/finals2000A.all")), 0);
    // USNO, deltat.data: 1980, 2000 and 2020 January 1.
    EXPECT_NEAR(delta_t_seconds(2444239.5), 50.5387, 1e-3);
    EXPECT_NEAR(delta_t_seconds(2451544.5), 63.8285, 1e-3);
    EXPECT_NEAR(delta_t_seconds(2458849.5), 69.3612, 1e-3);
    // The table is global, and would otherwise stay loaded for later tests in this process.
    release_eop_table();
}

}  // namespace
}  // namespace zelvanor
