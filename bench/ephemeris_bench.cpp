// Whole ephemerides, side files included. The targets are 0.3 s for 10,000 daily lines with the default
// columns, 1.5 s with every column, and 1 s for 100 lines with sigmas from 500 orbits.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/bodies/planet_cache.h"
#include "output/elements/write_elements.h"
#include "tests/harness/ephemeris_runs.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

void ephemeris(benchmark::State& state, EphemerisOptions options, int lines, int orbits) {
    base_perturber_mask = kPlanetsAndMoon;
    fixed_absolute_magnitude = 12;
    EphemerisTrial trial(sample_orbit(), kSampleEpoch);
    trial.records = sample_observations(trial.variants[0], 20, 30);
    write_elements(trial.variants[0], kSampleEpoch, kSampleEpoch, trial.records, "", 5, false, 0);
    for (int i = 1; i < orbits; ++i)
        trial.variants.push_back(add_scaled(trial.variants[0], 1e-5, {std::sin(i), std::cos(i), 0, 0.01}));
    trial.location = "G96";
    trial.options = options;
    trial.step_count = lines;
    for (auto _ : state) {
        release_planet_cache();  // a real ephemeris asks for times that nothing has asked for before
        if (trial.run() != EphemerisStatus::kDone)
            return state.SkipWithError("the ephemeris failed");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK_CAPTURE(ephemeris, default_columns, kDefaultEphemerisOptions, 10'000, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ephemeris, every_column, kEveryColumn, 10'000, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ephemeris, sigmas_from_500_orbits, kDefaultEphemerisOptions, 100, 500)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvanor
