#include <gtest/gtest.h>

#include "tests/harness/harness.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests))
        zelvanor::enter_scratch_config_dir();
    return RUN_ALL_TESTS();
}
