// Loading the observations of one object. The target for Eros's 17,020 is 0.3 s.
#include <benchmark/benchmark.h>

#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/eop_table.h"
#include "tests/harness/load_file.h"

namespace zelvanor {
namespace {

void load_first_object(benchmark::State& state, const std::string& path) {
    const ObjectId id = find_objects_in_file(path).value().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(load_scanned_object(path, id));
    state.SetItemsProcessed(state.iterations() * id.n_obs);
}

void load_reference_case(benchmark::State& state, const char* file) {
    if (!have_reference_data())
        return state.SkipWithError("no reference data");
    use_reference_configuration();
    load_eop_file(get_setting("EOP_FILE"));
    load_first_object(state, reference_file(file));
}
BENCHMARK_CAPTURE(load_reference_case, eros_80_columns, "cases/433_Eros/433.txt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load_reference_case, eros_rwo, "cases/433_Eros_rwo/433.rwo")->Unit(benchmark::kMillisecond);

/// Each record brings sigmas, identifiers and extra digits, under a station header. Twice the records
/// must take about twice the time.
void load_ades_records(benchmark::State& state) {
    std::string text =
        "# observatory\n! mpcCode G96\npermID|trkSub|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|mag|band\n";
    for (int i = 0; i < state.range(0); ++i)
        append_format(text,
                      "433|t%05d|CCD|G96|%d-%02d-%02dT08:%02d:00.5Z|%.8f|+80.12345678|0.2|0.3|15.123|G\n", i,
                      2000 + i / 3360, i / 280 % 12 + 1, i / 10 % 28 + 1, i % 10, 100 + i * 0.001);
    write_test_file("records.psv", text);
    load_first_object(state, "records.psv");
}
BENCHMARK(load_ades_records)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvanor
