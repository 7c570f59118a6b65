// The elements writer runs at every redraw after a change, and once for each variant orbit.
#include <benchmark/benchmark.h>

#include "engine/fitting/full_improvement.h"
#include "engine/variants/monte_carlo.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

SampleObject fitted_object(int n_observations) {
    perturber_mask = kPlanetsAndMoon;
    SampleObject object(near_earth_asteroid(), "     K23R01A", n_observations, 200. / n_observations);
    full_improvement(object.observations, object.orbit, kSampleEpoch, "", SecondEpoch::kAsGiven,
                     kSampleEpoch);
    return object;
}

/// Targets: 5 ms for 100 observations, 100 ms for as many as (433) Eros has.
void write_all_element_files(benchmark::State& state) {
    SampleObject object = fitted_object(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto iteration : state)
        object.write(kElementsWithSigmas);
}
BENCHMARK(write_all_element_files)->Arg(100)->Arg(17020)->Unit(benchmark::kMillisecond);

/// Target: 1 s for the 500 variants.
void write_monte_carlo_variants(benchmark::State& state) {
    install_elements_writer();
    SampleObject object = fitted_object(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto iteration : state)
        if (generate_orbital_mc(object.orbit, object.observations, kSampleEpoch, kSampleEpoch) != 0)
            state.SkipWithError("the fit left no covariance");
}
BENCHMARK(write_monte_carlo_variants)->Arg(100)->Arg(17020)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvanor
