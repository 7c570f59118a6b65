/*
 * Checks the places computed for an orbit against independent routes to the same answer: the
 * bending of light against ERFA, and the light time against integrating the orbit back to the
 * moment of emission. It then moves orbits between epochs on either side of the sample epoch and
 * tries input that has to be refused. The tests steer the computation through the globals
 * light_bending_enabled and perturber_mask, so each sets the ones it relies on before computing.
 */
#include "engine/fitting/computed_positions.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/light_time.h"
#include "lib/bodies/planet_cache.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

constexpr double kMilliarcsec = kRadiansPerArcsec / 1000;

// Works on a copy, since the propagation changes its argument in place. The result depends on the
// perturber_mask in force at the call.
OrbitVector orbit_at(double jd) {
    OrbitVector orbit = sample_orbit();
    propagate_orbit_double(orbit, kSampleEpoch, jd);
    return orbit;
}

// Gives only the change of direction, not the bent direction. The 1 is the mass of the deflecting
// body in solar masses. The temporary arrays live until the end of the full expression, so the
// pointers into them hold for the whole call.
Vec3 deflection_by_erfa(const Vec3& direction, const Vec3& source_from_sun, const Vec3& observer) {
    const auto as_array = [](const Vec3& v) { return std::array{v.x, v.y, v.z}; };
    double bent[3];
    eraLd(1, as_array(direction).data(), as_array(source_from_sun).data(),
          as_array(unit_vector(observer)).data(), vec3_length(observer), 1e-12, bent);
    return Vec3{bent[0], bent[1], bent[2]} - direction;
}

TEST(LightTime, BendingIsTheObjectsLessAStars) {
    const struct {
        Vec3 observer, object;
    } cases[] = {{{1, 0, 0}, {0.5, 0.005, 0}},
                 {{1, 0, 0}, {-2, 0.05, 0.02}},
                 {{0, 0.98, 0}, {2.5, 1, 0.3}},
                 {{5, 0, 0}, {1, 1, 1}}};
    for (const auto& c : cases) {
        const StateVector state{c.object, {0, 0.01, 0}};
        // The two calls differ in this flag alone, so light time cancels in their difference and
        // the bending remains.
        light_bending_enabled = false;
        const Vec3 straight = apply_light_time(kSampleEpoch, state, c.observer).position;
        light_bending_enabled = true;
        const Vec3 bent = apply_light_time(kSampleEpoch, state, c.observer).position;

        const Vec3 direction = unit_vector(straight - c.observer);
        // A star is so far away that its direction from the Sun equals that from the observer,
        // hence `direction` twice in the second call. Background stars are bent as well, so an
        // object measured against them shows only the difference.
        const Vec3 expected = deflection_by_erfa(direction, unit_vector(straight), c.observer) -
                              deflection_by_erfa(direction, direction, c.observer);
        EXPECT_LT(vec3_length(unit_vector(bent - c.observer) - direction - expected), 0.01 * kMilliarcsec);
    }
}

// The object sits in turn at the Sun's centre, at the observer, on the line between the two and
// exactly behind the Sun, where distances or angles in the formulas vanish.
TEST(LightTime, SingularGeometryStaysFinite) {
    const Vec3 observer{1, 0, 0};
    for (const Vec3& object : {Vec3{}, observer, Vec3{0.5, 0, 0}, Vec3{-1, 0, 0}})
        EXPECT_TRUE(is_finite(apply_light_time(3.5e6, {object, {}}, observer, Signal::kRadar).position));
}

TEST(SetLocs, AgreesWithIntegratingBackToTheTimeOfEmission) {
    perturber_mask = kPlanetsAndMoon;
    light_bending_enabled = false;
    for (const ObservationRecord& obs : sample_observations(sample_orbit(), 7, 600)) {
        const double emitted = obs.jd - obs.r / kSpeedOfLight;
        // Positions are counted from the Sun, which itself moves during the light time. The
        // barycentre as seen from the Sun at both instants gives that move, and adding it refers
        // the emitted position to the Sun at the time of observation.
        const Vec3 suns_move = get_cached_planet_position(kSolarSystemBarycentre, obs.jd) -
                               get_cached_planet_position(kSolarSystemBarycentre, emitted);
        EXPECT_LT(vec3_length(position_of(orbit_at(emitted)) + suns_move - obs.obj_posn) / obs.r,
                  0.1 * kMilliarcsec);
    }
}

TEST(SetLocs, ReachesASecondEpochAnywhereFromAnEpochAnywhere) {
    const std::vector<ObservationRecord> expected = sample_observations(sample_orbit(), 5, 40);
    for (const double epoch : {kSampleEpoch - 50, kSampleEpoch, kSampleEpoch + 50})
        for (const double days : {-70, -50, -13, 0, 10, 70}) {
            // A fresh copy for each pair, because the call writes its results into the
            // observations. The two epochs lie up to 120 days apart, from -50 to +70.
            std::vector<ObservationRecord> observations = expected;
            OrbitVector orbit2{};
            ASSERT_EQ(set_locs_extended(orbit_at(epoch), epoch, observations, kSampleEpoch + days, orbit2),
                      0);
            EXPECT_LT(vec3_length(position_of(orbit2) - position_of(orbit_at(kSampleEpoch + days))), 1e-10);
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(observations[i].computed_ra, expected[i].ra, 1e-10);
        }
}

TEST(SetLocs, KeepsTheComputedRaBesideTheObservedOneAndRefusesNonsense) {
    std::vector<ObservationRecord> observations = sample_observations(sample_orbit(), 2, 10);
    const double ra = observations[0].ra;
    // The computed value follows the observed one to the nearest turn: ra lies 4 radians away from
    // ra + 4, but ra + 2π only 2.28.
    observations[0].ra += 4;
    ASSERT_EQ(set_locs(sample_orbit(), kSampleEpoch, observations), 0);
    EXPECT_NEAR(observations[0].computed_ra, ra + kTwoPi, 1e-14);

    EXPECT_EQ(set_locs({NAN, 1, 0, 0, 0.01}, kSampleEpoch, observations), kUnreasonableOrbit);
    // The refused orbit has not overwritten the value from the call before.
    EXPECT_NEAR(observations[0].computed_ra, ra + kTwoPi, 1e-14);
    EXPECT_EQ(set_locs(sample_orbit(), kSampleEpoch, {}), 0);
}

}  // namespace
}  // namespace zelvanor
