// Propagation and the least-squares step.

#include <benchmark/benchmark.h>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/full_improvement.h"
#include "lib/bodies/planet_cache.h"
#include "lib/support/scoped_value.h"
#include "tests/harness/load_file.h"
#include "tests/harness/sample_orbits.h"
#include "tests/reference/reference_orbits.h"

namespace zelvanor {
namespace {

// Warm leaves the planet positions of earlier iterations in place; cold throws them away before
// each iteration, so that every propagation has to fill the cache itself.
enum class Cache { kWarm, kCold };

void ten_years_in_the_main_belt(benchmark::State& state, IntegrationMethod method, Cache cache,
                                PerturberMask mask) {
    // Both overrides are named locals, so they last until the function returns and cover the whole
    // loop.
    const ScopedValue use_method(integration_method, method);
    const ScopedValue use_mask(perturber_mask, mask);
    for (auto _ : state) {
        if (cache == Cache::kCold) {
            // The release and the reopening stay outside the measured time, so a cold run counts
            // the computing of positions but not the opening of the file.
            state.PauseTiming();
            release_planet_cache();
            get_cached_planet_position(kEarth, kSampleEpoch);  // opens the ephemeris again
            state.ResumeTiming();
        }
        // The orbit is made anew each time, so that every pass starts from the same state whatever
        // the last propagation did to it. Its semimajor axis is 2.55 / (1 - 0.08), about 2.77 AU.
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
    // Dividing by kKmPerAu turns 7000 km from the Earth's centre into AU, and the Earth's GM
    // replaces the default one. The period is about 97 minutes, so one day holds nearly 15
    // revolutions.
    const StateVector geocentric =
        state_of(sample_orbit({.q = 7000 / kKmPerAu, .ecc = 0.001, .gm = body_gm(kEarth)}));
    for (auto _ : state) {
        // The propagation works on heliocentric states, so the Earth's own position and velocity
        // are added to the geocentric ones at the same epoch.
        OrbitVector orbit = make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth) + geocentric);
        benchmark::DoNotOptimize(propagate_orbit_double(orbit, kSampleEpoch, kSampleEpoch + 1));
    }
}
BENCHMARK(one_day_in_low_earth_orbit);

void time_full_steps(benchmark::State& state, std::span<ObservationRecord> observations, OrbitVector orbit,
                     double epoch) {
    // The lambda shares one orbit among all steps, so each step starts from what the one before it
    // left. The orbit is a parameter taken by value, which keeps the caller's copy as it was.
    const auto step = [&] {
        return full_improvement(observations, orbit, epoch, {}, SecondEpoch::kChoose, 0);
    };
    // The reset comes before the untimed step, so that nothing learned from an earlier benchmark
    // in the same process reaches this one.
    reset_improvement_state();
    set_locs(orbit, epoch, observations);
    step();  // lets the deltas of the partials adapt
    for (auto _ : state)
        if (step() != kImproved)
            state.SkipWithError("the step failed");
}

/// An Earth-crosser observed so many times over so many days.
void full_step(benchmark::State& state) {
    const ScopedValue use_mask(perturber_mask, kPlanetsAndMoon);
    // The aphelion is at 0.647 * 1.56 / 0.44, about 2.29 AU, so the orbit reaches from inside the
    // Earth's to well outside it.
    const OrbitVector orbit = sample_orbit({.q = 0.647, .ecc = 0.56});
    std::vector<ObservationRecord> observations =
        sample_observations(orbit, static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    time_full_steps(state, observations, orbit, kSampleEpoch);
}
// The last three pairs keep the span of 1000 days and multiply the count by four, which shows how
// the time of a step grows with the number of observations alone.
BENCHMARK(full_step)->Args({12, 10})->Args({1000, 1000})->Args({4000, 1000})->Args({16000, 1000});

/// A real object's observations, and its reference orbit at the reference's epoch.
struct CaseFit {
    std::vector<ObservationRecord> observations;
    OrbitVector orbit;
    double epoch;
};

CaseFit load_case(const char* name) {
    use_reference_configuration();
    const RealCase real = find_real_case(name);
    std::vector<ObservationRecord> observations = load_all_objects(real.path).front();
    // The comparison is strict: an observation half a day after the start of the ephemeris is
    // dropped, and one exactly a day after it is kept.
    std::erase_if(observations,
                  [](const ObservationRecord& obs) { return obs.jd < get_ephemeris_span().first_jd + 1; });
    const double epoch = real.reference->epoch;
    // The elements are evaluated at their own epoch, so no propagation enters the starting orbit.
    return {observations, make_orbit_vector(elements_to_state_at_time(*real.reference, epoch)), epoch};
}

void full_step_on_case(benchmark::State& state, const char* name) {
    if (!have_reference_data())
        return state.SkipWithError("no reference data");
    const ScopedValue use_mask(perturber_mask, kPlanetsAndMoon);
    CaseFit fit = load_case(name);
    time_full_steps(state, fit.observations, fit.orbit, fit.epoch);
}
BENCHMARK_CAPTURE(full_step_on_case, apollo, "1862_Apollo");
BENCHMARK_CAPTURE(full_step_on_case, eros, "433_Eros");

/// The first step of a fit, while the deltas of the partials have still to adapt.
void first_step_on_case(benchmark::State& state, const char* name) {
    if (!have_reference_data())
        return state.SkipWithError("no reference data");
    const ScopedValue use_mask(perturber_mask, kPlanetsAndMoon);
    CaseFit fit = load_case(name);
    for (auto _ : state) {
        // Every iteration goes back to the reference orbit and to unadapted deltas. Without the
        // reset only the first iteration would time a first step. The pause keeps this preparation
        // out of the result.
        state.PauseTiming();
        OrbitVector orbit = fit.orbit;
        reset_improvement_state();
        set_locs(orbit, fit.epoch, fit.observations);
        state.ResumeTiming();
        if (full_improvement(fit.observations, orbit, fit.epoch, {}, SecondEpoch::kChoose, 0) != kImproved)
            state.SkipWithError("the step failed");
    }
}
BENCHMARK_CAPTURE(first_step_on_case, apollo, "1862_Apollo");

}  // namespace
}  // namespace zelvanor
