// Orbits from scratch, and statistical ranging.

#include <benchmark/benchmark.h>

#include "engine/variants/statistical_ranging.h"
#include "lib/bodies/planet_cache.h"
#include "tests/harness/first_orbit.h"
#include "tests/harness/simulated_observations.h"
#include "tests/reference/reference_orbits.h"

namespace zelvanor {
namespace {

/// Scanning and reading the file included, and with no planet position known beforehand.
void from_scratch(benchmark::State& state, const char* name) {
    if (!have_reference_data())
        return state.SkipWithError("no reference data");
    use_reference_configuration();
    apply_engine_settings();
    // This is assigned after the settings are applied, so it stands whatever limit they gave.
    object_selection.minimum_observation_jd = year_to_jd(1960);
    const std::string path = find_real_case(name).path;
    for (auto _ : state) {
        // The release is inside the measured time, and so is the work of getting the planets back.
        release_planet_cache();
        benchmark::DoNotOptimize(load_file_with_orbit(path));
    }
}
BENCHMARK_CAPTURE(from_scratch, 2015_ab, "2015AB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(from_scratch, apollo, "1862_Apollo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(from_scratch, eros, "433_Eros")->Unit(benchmark::kMillisecond);

void five_hundred_ranging_orbits(benchmark::State& state) {
    // With a limit this high the count of 500 orbits should end the work, not the clock, so that
    // iterations stay comparable.
    constexpr double kNoTimeLimit = 1e6;
    perturber_mask = kPlanetsAndMoon;
    // The tracklet is simulated once, before the loop, so only the building of the orbit set is
    // timed.
    std::vector<ObservationRecord> tracklet = simulate(sample_orbit(), {{0}}, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(build_sr_orbit_set(tracklet, 0, 500, kNoTimeLimit, false));
}
BENCHMARK(five_hundred_ranging_orbits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvanor
