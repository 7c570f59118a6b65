// The scan should read two million 80-column lines a second, and ADES should load in linear time.

#include <benchmark/benchmark.h>

#include "lib/support/files.h"
#include "lib/support/text.h"
#include "obs/loading/object_scan.h"
#include "obs/loading/observation_reader.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// Both benchmarks use this one name. Each writes its own contents before it reads, so the order in
// which they run does not matter.
constexpr const char* kInput = "input.txt";

/// The argument is the number of lines that follow each other for one object, of 10,000 objects.
void scan_80_column_lines(benchmark::State& state) {
    constexpr int kLines = 500'000, kObjects = 10'000;
    std::string contents;
    for (int i = 0; i < kLines; ++i)
        append_format(contents,
                      "%05d         C2020 01 %02d.%05d 01 00 00.00 +10 00 00.0          20.1 V      G96\n",
                      1 + static_cast<int>(i / state.range(0)) % kObjects, 1 + i % 28, i % 100000);
    write_test_file(kInput, contents);
    for (auto _ : state)
        benchmark::DoNotOptimize(find_objects_in_file(kInput));
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(scan_80_column_lines)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

std::string ades_document(int records) {
    std::string xml =
        "<ades version=\"2022\">\n<obsBlock>\n<obsContext>\n<observatory>\n<mpcCode>500</mpcCode>\n"
        "</observatory>\n</obsContext>\n<obsData>\n";
    // The date is different for every record, since 336 is 12 months of 28 days: record 365 falls
    // on 1963-02-02. The right ascension stays below 360 degrees for up to 36,000 records.
    for (int i = 0; i < records; ++i)
        append_format(
            xml,
            "<optical>\n<permID>433</permID>\n<obsID>id%d</obsID>\n<mode>CCD</mode>\n<stn>500</stn>\n"
            "<obsTime>%d-%02d-%02dT03:04:05.6789Z</obsTime>\n<ra>%.9f</ra>\n<dec>20.123456</dec>\n"
            "<rmsRA>0.2</rmsRA>\n<rmsDec>0.3</rmsDec>\n<mag>20.123</mag>\n<band>Pw</band>\n</optical>\n",
            i, 1962 + i / 336, 1 + i / 28 % 12, 1 + i % 28, i * 0.01);
    return xml + "</obsData>\n</obsBlock>\n</ades>\n";
}

/// The argument is the number of records.
void scan_and_load_ades(benchmark::State& state) {
    write_test_file(kInput, ades_document(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const ObjectId object = find_objects_in_file(kInput).value().at(0);
        const File file = open_program_file(kInput, "rb");
        std::vector<ObservationRecord> loaded =
            read_object_observations(file.get(), object.packed_desig, object.n_obs);
        // A reader that dropped records would otherwise look faster than it is.
        if (std::ssize(loaded) != state.range(0))
            state.SkipWithError("records were lost");
        free_observations(loaded);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The second count is twice the first, so linear loading shows as the same number of items a
// second in both.
BENCHMARK(scan_and_load_ades)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvanor
