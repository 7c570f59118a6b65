#include "tests/harness/harness.h"

/// Weak, so that a target which needs more than a scratch directory can define its own.
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    zelvanor::enter_scratch_config_dir();
    return 0;
}
