// Propagation and the least-squares step.

#include <benchmark/benchmark.h>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/full_improvement.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/scoped_value.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

enum class Cache { kWarm, kCold };

void ten_years_in_the_main_belt(benchmark::State& state, IntegrationMethod method, Cache cache,
                                PerturberMask mask) {
    const ScopedValue use_method(integration_method, method);
    const ScopedValue use_mask(perturber_mask, mask);
    for (auto _ : state) {
        if (cache == Cache::kCold) {
            state.PauseTiming();
            release_planet_cache();
            get_cached_planet_position(kEarth, kSampleEpoch);  // opens the ephemeris again
            state.ResumeTiming();
        }
        OrbitVector orbit = sample_orbit({.q = 2.55, .ecc = 0.08});
        benchmark::DoNotOptimize(
            propagate_orbit_double(orbit, kSampleEpoch, kSampleEpoch + 10 * kDaysPerYear));
    }
}
BENCHMARK_CAPTURE(ten_years_in_the_main_belt, fehlberg_warm, kFehlberg45, Cache::kWarm, kPlanetsAndMoon);
BENCHMARK_CAPTURE(ten_years_in_the_main_belt, fehlberg_cold, kFehlberg45, Cache::kCold, kPlanetsAndMoon);
BENCHMARK_CAPTURE(ten_years_in_the_main_belt, prince_dormand_cold, kPrinceDormand87, Cache::kCold,
                  kPlanetsAndMoon);
BENCHMARK_CAPTURE(ten_years_in_the_main_belt, with_asteroids_warm, kFehlberg45, Cache::kWarm,
                  kPlanetsAndMoon | kAsteroidPerturbers);

void one_day_in_low_earth_orbit(benchmark::State& state) {
    const ScopedValue use_mask(perturber_mask, kPlanetsAndMoon);
    const StateVector geocentric =
        state_of(sample_orbit({.q = 7000 / kKmPerAu, .ecc = 0.001, .gm = body_gm(kEarth)}));
    for (auto _ : state) {
        OrbitVector orbit = make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth) + geocentric);
        benchmark::DoNotOptimize(propagate_orbit_double(orbit, kSampleEpoch, kSampleEpoch + 1));
    }
}
BENCHMARK(one_day_in_low_earth_orbit);

/// An Earth-crosser observed so many times over so many days.
void full_step(benchmark::State& state) {
    const ScopedValue use_mask(perturber_mask, kPlanetsAndMoon);
    OrbitVector orbit = sample_orbit({.q = 0.647, .ecc = 0.56});
    std::vector<ObservationRecord> observations =
        sample_observations(orbit, static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    const auto step = [&] {
        return full_improvement(observations, orbit, kSampleEpoch, {}, SecondEpoch::kChoose, 0);
    };
    reset_improvement_state();
    step();  // lets the deltas of the partials adapt
    for (auto _ : state)
        if (step() != kImproved)
            state.SkipWithError("the step failed");
}
BENCHMARK(full_step)->Args({12, 10})->Args({1000, 15340})->Args({4000, 15340})->Args({16000, 15340});

}  // namespace
}  // namespace zelvanor
