/*
 * Runs the tests and, unless they are only to be listed, enters the scratch directory, notes the
 * start-up values and has them restored before each test.
 */
#include <gtest/gtest.h>

#include "tests/harness/harness.h"
#include "tests/harness/start_up_state.h"

namespace {

/// Runs before the fixture of each test is made.
class StartUpStateRestorer : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override { zelvanor::restore_start_up_state(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) {
        zelvanor::enter_scratch_config_dir();
        zelvanor::restore_start_up_state();
        // The listener list takes ownership of the object and deletes it.
        testing::UnitTest::GetInstance()->listeners().Append(new StartUpStateRestorer);
    }
    return RUN_ALL_TESTS();
}
