// Two-body routines, the MOID, frames and satellite theories. A MOID is to take under 100 microseconds.
#include <benchmark/benchmark.h>

#include "lib/bodies/body_numbers.h"
#include "lib/bodies/galilean_satellites.h"
#include "lib/bodies/saturn_satellites.h"
#include "lib/frames/precession.h"
#include "lib/frames/rotation_model.h"
#include "lib/orbits/moid.h"
#include "lib/orbits/planet_elements.h"
#include "tests/lib/orbits/orbit_fixtures.h"

namespace zelvanor {
namespace {

// These are built once at start-up, so the making of a test orbit is never part of a measured
// time.
const ElementsRecord kApophis = make_test_orbit(0.746, 0.191, 3.33, 204.4, 126.4);
const ElementsRecord kEarthTwin = make_test_orbit(0.97, 0.03, 0.5, 10, 40);  // the whole orbit is scanned
const ElementsRecord kComet = make_test_orbit(0.5, 0.9999, 120, 30, 70);

/// Times `work` at a new date on every call, so that no cache answers.
template <typename Work>
void at_changing_dates(benchmark::State& state, Work work) {
    // Each benchmark run starts again at J2000 and moves on by 0.001 day, or 86.4 seconds, a call.
    // A million calls thus cover 1000 days, and the dates stay in a range where the models are
    // used normally.
    double jd = kJ2000;
    for (auto _ : state)
        benchmark::DoNotOptimize(work(jd += 1e-3));
}

void moid(benchmark::State& state, const ElementsRecord& object) {
    // The Earth's elements are taken once, outside the loop, and must be present because the
    // result is dereferenced unchecked. The same pair of orbits is then compared in every pass.
    const ElementsRecord earth = *approx_planet_elements(kEarth, 0.2);
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_moid(earth, object));
}
BENCHMARK_CAPTURE(moid, apophis, kApophis);
BENCHMARK_CAPTURE(moid, earth_twin, kEarthTwin);
BENCHMARK_CAPTURE(moid, comet, kComet);

void state_from_orbit(benchmark::State& state, const ElementsRecord& orbit) {
    // The time passed on is counted in days from zero, not as a Julian date: the first call asks
    // for 0.001.
    at_changing_dates(state, [&](double jd) { return elements_to_state_at_time(orbit, jd - kJ2000); });
}
BENCHMARK_CAPTURE(state_from_orbit, apophis, kApophis);
BENCHMARK_CAPTURE(state_from_orbit, comet, kComet);

void orbit_from_state(benchmark::State& state) {
    // Only the date changes from call to call. The vector stays fixed, so each call solves for the
    // same orbit shape and the timings are comparable.
    const StateVector vector = elements_to_state_at_time(kApophis, 50);
    at_changing_dates(state, [&](double jd) { return osculating_elements(vector, jd, kSolarGm); });
}
BENCHMARK(orbit_from_state);

void precession_and_nutation(benchmark::State& state) {
    // The matrix is asked for by year, so the conversion from the Julian date is included in the
    // time.
    at_changing_dates(state, [](double jd) { return precession_nutation_matrix(jd_to_year(jd)); });
}
BENCHMARK(precession_and_nutation);

void orientation(benchmark::State& state, int body) {
    at_changing_dates(state, [&](double jd) { return planet_orientation_matrix(body, 0, jd); });
}
BENCHMARK_CAPTURE(orientation, earth, kEarth);
BENCHMARK_CAPTURE(orientation, moon, kMoon);

void galilean_satellites(benchmark::State& state) {
    at_changing_dates(state, [](double jd) { return galilean_satellite_positions(jd); });
}
BENCHMARK(galilean_satellites);

void titan(benchmark::State& state) {
    at_changing_dates(state,
                      [](double jd) { return saturn_satellite_position(jd, SaturnSatellite::kTitan); });
}
BENCHMARK(titan);

}  // namespace
}  // namespace zelvanor
