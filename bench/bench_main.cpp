/*
 * Runs the registered benchmarks from a scratch configuration directory, entered before any of
 * them starts.
 */
#include <benchmark/benchmark.h>

#include "tests/harness/harness.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zelvanor::enter_scratch_config_dir();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
