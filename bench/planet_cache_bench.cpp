// Planet positions as a force evaluation asks for them: ten bodies at each of a run of times.
// Targets: 15 ns a position from the cache, 150 ns without it.

#include <benchmark/benchmark.h>

#include "lib/bodies/planet_cache.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr int kTimes = 20000;
constexpr double kStepDays = 0.37;

template <typename Request>
void request_a_run(Request request) {
    for (int i = 0; i < kTimes; ++i)
        for (int body = kMercury; body <= kMoon; ++body)
            benchmark::DoNotOptimize(request(body, kJ2000 + i * kStepDays));
}

constexpr int kPositionsPerRun = kTimes * kMoon;

void cached_planet_position(benchmark::State& state) {
    request_a_run(get_cached_planet_position);
    while (state.KeepRunningBatch(kPositionsPerRun))
        request_a_run(get_cached_planet_position);
}
BENCHMARK(cached_planet_position);

void uncached_planet_position(benchmark::State& state) {
    while (state.KeepRunningBatch(kPositionsPerRun))
        request_a_run(compute_planet_position);
}
BENCHMARK(uncached_planet_position);

void planet_position_entering_the_cache(benchmark::State& state) {
    while (state.KeepRunningBatch(kPositionsPerRun)) {
        release_planet_cache();
        request_a_run(get_cached_planet_position);
    }
}
BENCHMARK(planet_position_entering_the_cache);

/// As the force model asks a cold cache: all ten bodies of a time in one request.
void planets_entering_the_cache_together(benchmark::State& state) {
    while (state.KeepRunningBatch(kTimes)) {
        state.PauseTiming();
        release_planet_cache();
        get_cached_planet_position(kEarth, kJ2000);  // opens the ephemeris again
        state.ResumeTiming();
        for (int i = 0; i < kTimes; ++i)
            benchmark::DoNotOptimize(get_cached_planet_positions(~0U, kJ2000 + i * kStepDays).data());
    }
}
BENCHMARK(planets_entering_the_cache_together);

}  // namespace
}  // namespace zelvanor
