// Orbits from scratch, for simulated observations of every kind of object.

#include "tests/harness/first_orbit.h"

#include <gtest/gtest.h>

#include "engine/fitting/default_epoch.h"
#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/initial_orbit.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/variants/sr_orbits.h"
#include "lib/support/numbers.h"
#include "obs/observation_range.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

// One kilometre in AU, the unit of the elements.
constexpr double kKm = 1 / kKmPerAu;

// SetUp runs before each test, also for the scenarios of FromScratch, which derives from this
// class.
class FirstOrbitTest : public testing::Test {
protected:
    void SetUp() override {
        apply_engine_settings();
        stop_the_clocks();
    }
};

/// The largest error of a coordinate or of a velocity, in the sigmas of the fit.
double error_in_sigmas(const OrbitVector& truth, const LoadedObject& object) {
    // The truth must be moved to the epoch of the fit, or the motion between the two would count
    // as error.
    const OrbitVector expected = orbit_at(truth, kSampleEpoch, object.epoch);
    double worst = 0;
    for (int i = 0; i < n_orbit_params; ++i) {
        // The eigenvectors are scaled to one sigma each, so the variance of a coordinate is the
        // sum of its squared components: 3 and 4 give a sigma of 5. They must come from a
        // covariance fit, which is why callers check sigma_availability first.
        double variance = 0;
        for (const OrbitVector& axis : eigenvects)
            variance += square(axis[i]);
        worst = std::max(worst, std::fabs(object.orbit[i] - expected[i]) / std::sqrt(variance));
    }
    return worst;
}

// An object to be simulated and the nights on which it is observed. The elements refer to the
// host, so for a moon or a flyby q is the distance from the planet.
struct Scenario {
    const char* name;
    int host;
    SampleElements elements;
    Schedule schedule;

    OrbitVector orbit() const {
        return host == kSun ? sample_orbit(elements) : satellite_orbit(host, elements);
    }
    // GoogleTest uses this text as the name of the test, so a scenario's name may hold only
    // letters, digits and underscores.
    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
};

// The days are counted from kSampleEpoch, with three observations a night unless the schedule
// gives another number. An eccentricity above 1 makes the object pass its host just once.
const Scenario kScenarios[] = {
    {"MainBelt", kSun, {}, {{-30, -22, 0, 9, 31, 450, 462}}},
    {"NearEarth", kSun, {0.8, 0.45, 12, 95, 280, 60}, {{-12, -5, 0, 3, 11, 25}}},
    {"Comet", kSun, {1.4, 0.995, 130, 40, 10, -70}, {{0, 8, 21, 50, 85, 190}}},
    {"Interstellar", kSun, {1.4, 6, 175, 320, 130, -100}, {{0, 4, 9, 16, 30}}},
    {"Distant", kSun, {38, 0.2, 15, 80, 350, 9000}, {{0, 2, 33, 360, 390, 740}}},
    {"WeekLinkedAcrossYears", kSun, {}, {{0, 2, 7, 2930, 2934, 5200}}},
    {"EarthFlyby", kEarth, {60000 * kKm, 11, 40, 80, 10, -2}, {{0, 0.9, 1.5, 1.8}}},
    {"EarthSatellite", kEarth, {42000 * kKm, 0.01, 23, 0, 0, 0}, {{0, 1, 3}, 5}},
    {"OuterMoonOfJupiter", kJupiter, {0.11, 0.25, 150, 80, 350, 90}, {{0, 12, 40, 75, 350, 400}}},
    {"InnerMoonOfJupiter", kJupiter, {0.04, 0.1, 28, 80, 350, 10}, {{0, 3, 8, 14, 21, 45}}},
};

class FromScratch : public FirstOrbitTest, public testing::WithParamInterface<Scenario> {};

TEST_P(FromScratch, FitsPerfectObservationsExactly) {
    const LoadedObject object = solve_from_scratch(simulate(GetParam().orbit(), GetParam().schedule));
    // Without errors there is no reason to leave anything out, so even one exclusion means that
    // the search went astray.
    EXPECT_EQ(count_included(object.observations), std::ssize(object.observations));
    EXPECT_LT(rms_of_residuals(object.observations), 0.01);
}

TEST_P(FromScratch, FindsTheTrueOrbitWithinItsSigmas) {
    const OrbitVector truth = GetParam().orbit();
    // The last argument adds random errors. One observation may then be rejected by chance, and
    // the orbit may be off by a few sigmas.
    const LoadedObject object = solve_from_scratch(simulate(truth, GetParam().schedule, 1));
    EXPECT_GE(count_included(object.observations), std::ssize(object.observations) - 1);
    ASSERT_EQ(sigma_availability, kCovarianceSigmas);
    EXPECT_LT(error_in_sigmas(truth, object), 4);
}

INSTANTIATE_TEST_SUITE_P(Simulated, FromScratch, testing::ValuesIn(kScenarios),
                         testing::PrintToStringParamName());

TEST_F(FirstOrbitTest, RejectsBlundersWhereverTheyAre) {
    const struct {
        size_t index;
        double arcseconds;
    } blunders[] = {{0, 20}, {7, 300}, {9, 5}, {23, 20000}};
    auto observations = simulate(sample_orbit(), {{-30, -22, 0, 9, 31, 450, 462, 1400}});
    for (const auto& blunder : blunders) {
        observations[blunder.index].dec += blunder.arcseconds * kRadiansPerArcsec;
        set_obs_vector(observations[blunder.index]);
    }
    const LoadedObject object = solve_from_scratch(observations);
    for (const auto& blunder : blunders)
        EXPECT_FALSE(object.observations[blunder.index].is_included) << blunder.index;
    EXPECT_EQ(count_included(object.observations), 20);
    EXPECT_LT(rms_of_residuals(object.observations), 0.01);
}

TEST_F(FirstOrbitTest, GetsPastANightOfAnotherObject) {
    auto observations = simulate(sample_orbit(), {{-30, -22, 0, 9, 31, 450, 462}});
    const auto stranger = simulate(sample_orbit({.asc_node = 85}), {{70}});
    // Index 15 is after the five nights up to day 31 and before day 450, which keeps the
    // observations in order of time.
    observations.insert(observations.begin() + 15, stranger.begin(), stranger.end());
    const LoadedObject object = solve_from_scratch(observations);
    // The seven nights of the object itself. The last one included shows that the arc did not stop
    // at the stranger.
    EXPECT_EQ(count_included(object.observations), 21);
    EXPECT_TRUE(object.observations.back().is_included);
}

TEST_F(FirstOrbitTest, StopsAtTheLongestArcUnlessAllAreWanted) {
    auto observations = simulate(sample_orbit(), {{-30, -22, 0, 9, 31, 450}});
    set_setting("AUTO_ARC_LEN", "100");
    // The first five nights span 61 days. The sixth would stretch the arc to 480, beyond the limit
    // of 100.
    EXPECT_EQ(count_included(solve_from_scratch(observations).observations), 15);
    set_setting("INCLUDE_ALL", "1");
    EXPECT_EQ(count_included(solve_from_scratch(observations).observations), 18);
}

TEST_F(FirstOrbitTest, LeavesOutWhatThePlanetaryEphemerisDoesNotCover) {
    const LoadedObject object =
        solve_from_scratch(simulate(sample_orbit(), {{-25000, -30, -22, 0, 9, 31, 450}}));
    EXPECT_FALSE(object.observations.front().is_included);
    // Only the three observations of the night 25000 days before the epoch are left out; the other
    // six nights must still be fitted.
    EXPECT_EQ(count_included(object.observations), 18);
}

TEST_F(FirstOrbitTest, ACometsOutgassingCanBeFittedFromItsFirstOrbit) {
    OrbitVector truth = sample_orbit({1.1, 0.65, 20, 80, 350, -100});
    truth[6] = 2e-8;
    truth[7] = -3e-9;
    // Must precede the simulation, so that elements 6 and 7 of the truth act on the motion.
    set_force_model(kCometA1A2);
    LoadedObject object = solve_from_scratch(
        simulate(truth, {{0, 20, 50, 80, 110, 150, 200, 260, 320, 1900, 1950, 2030, 2100, 3950, 4000}}, 1));
    // Set again so that the steps below solve for both outgassing parameters, whatever model the
    // first orbit was found with.
    set_force_model(kCometA1A2);
    for (ObservationRecord& obs : object.observations)
        obs.is_included = true;
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(improve_or_keep(object.observations, object.orbit, object.epoch));
    EXPECT_LT(error_in_sigmas(truth, object), 4);
    EXPECT_NEAR(object.orbit[6], truth[6], 0.2 * truth[6]);
}

TEST_F(FirstOrbitTest, AnObjectThatHitsTheEarthBeforeMidnightGetsTheEarlierOneAsEpoch) {
    // The perigee of 3000 km lies inside the Earth, 0.9 days after kSampleEpoch. The observations
    // end at 0.8 + 11 x 0.007 = 0.877 days, shortly before it.
    const OrbitVector truth = satellite_orbit(kEarth, {3000 * kKm, 2, 40, 80, 10, -0.9});
    const LoadedObject object = solve_from_scratch(simulate(truth, {{0.8}, 12, 0.007}, 1));
    ASSERT_EQ(sigma_availability, kCovarianceSigmas);
    EXPECT_LT(error_in_sigmas(truth, object), 4);
    // By the following midnight the object no longer exists, so the one before the observations
    // has to serve.
    EXPECT_EQ(epoch_to_use(object.observations, object.orbit, object.epoch), kSampleEpoch);
}

TEST_F(FirstOrbitTest, ASungrazerGetsAKreutzOrbit) {
    const OrbitVector truth = sample_orbit({0.0055, 1, 144.5, 4, 83, -1});
    // Twenty observations over 0.38 days with errors of 10 arcseconds leave a free fit almost
    // unconstrained; the elements are found only by assuming the Kreutz family.
    auto observations = simulate(truth, {{0}, 20, 0.02, "249", 10}, 1);
    OrbitVector orbit;
    const double epoch = initial_orbit(observations, orbit);
    const ElementsRecord elements = osculating_elements(state_of(orbit), epoch, kSolarGm);
    EXPECT_NEAR(elements.incl * kDegreesPerRadian, 144.5, 3);
    EXPECT_NEAR(elements.q, 0.0055, 0.001);
    // Errors of one sigma give a weighted RMS of about 1, so 1.2 means that the orbit fits as well
    // as the errors allow.
    EXPECT_LT(weighted_rms_of_residuals(solve_from_scratch(observations).observations), 1.2);
}

TEST_F(FirstOrbitTest, OneNightGetsRangingOrbitsAroundTheTruth) {
    const LoadedObject object = solve_from_scratch(simulate(sample_orbit(), {{0}}, 1));
    // One night doesn't constrain the distance enough for a covariance, so the uncertainty is
    // given by a set of variant orbits, the first of which becomes the orbit of the object.
    ASSERT_EQ(sigma_availability, kVariantSetSigmas);
    EXPECT_EQ(object.orbit, sr_orbits.orbits.front());
    // Compares without moving the orbit to another epoch. The night is at day 0, and an asteroid
    // covers only about 0.01 AU in a day.
    const auto is_near_truth = [](const OrbitVector& orbit) {
        return vec3_length(position_of(orbit) - position_of(sample_orbit())) < 0.05;
    };
    EXPECT_TRUE(std::any_of(sr_orbits.orbits.begin(), sr_orbits.orbits.end(), is_near_truth));
    EXPECT_TRUE(read_test_file("monte.txt").starts_with("Computed from "));
}

// Three places allow orbits through them all. With two of them minutes apart, a least-squares step from such
// an orbit runs off along the distance that they hardly constrain.
TEST_F(FirstOrbitTest, ALoneExposureIsLinkedToAPairYearsLater) {
    const OrbitVector distant = sample_orbit({43, 0.05, 31, 270, 350, 9000});
    std::vector<ObservationRecord> observations = simulate(distant, {{-300}, 1, 0, "W84", 0.1}, 1);
    // Two exposures 0.0014 days, or 2 minutes, apart and 1110 days after the single one.
    const std::vector<ObservationRecord> pair = simulate(distant, {{810}, 2, 0.0014, "W84", 0.1}, 1);
    observations.insert(observations.end(), pair.begin(), pair.end());
    const LoadedObject object = solve_from_scratch(observations);
    EXPECT_EQ(count_included(object.observations), 3);
    const ObservationRecord& lone = object.observations.front();
    const Vec3 truth = position_of(orbit_at(distant, kSampleEpoch, lone.jd)) - lone.obs_posn;
    // Within 1 AU of some 43: the three places leave the distance loose, but a runaway along it
    // would be far outside.
    EXPECT_NEAR(lone.r, vec3_length(truth), 1);
}

TEST_F(FirstOrbitTest, DegenerateInputStillGetsAnOrbitAndKeepsItsOrder) {
    const auto night = simulate(sample_orbit(), {{0}});
    auto motionless = night, all_but_one_banned = night, all_banned = night;
    // Index 2 is the only observation that all_but_one_banned keeps. The motionless copies get new
    // direction vectors to match their changed coordinates.
    for (size_t i = 0; i < night.size(); ++i) {
        motionless[i].ra = night[0].ra;
        motionless[i].dec = night[0].dec;
        set_obs_vector(motionless[i]);
        exclude_for_good(all_banned[i]);
        if (i != 2)
            exclude_for_good(all_but_one_banned[i]);
    }
    const std::vector<ObservationRecord> inputs[] = {{night[0]},
                                                     {night[0], night[0]},
                                                     motionless,
                                                     all_but_one_banned,
                                                     all_banned,
                                                     simulate(sample_orbit(), {{0, 4000}, 1}),
                                                     simulate(sample_orbit(), {{0, 30}, 1, 0, "249"})};
    for (const auto& input : inputs) {
        const LoadedObject object = solve_from_scratch(input);
        // Whatever the input, the orbit must be physically reasonable, the observations must come
        // back in the order given, and each must have a positive distance.
        EXPECT_EQ(unreasonable_orbit_flags(state_of(object.orbit)), 0);
        for (size_t i = 0; i < input.size(); ++i) {
            EXPECT_EQ(object.observations[i].jd, input[i].jd);
            EXPECT_GT(object.observations[i].r, 0);
        }
    }
    const LoadedObject single = solve_from_scratch({night[0]});
    // A single observation can't fix a distance, so the orbit is placed 2.2 AU from the Sun on the
    // line of sight and still has to pass through the observed place.
    EXPECT_NEAR(single.observations[0].solar_r, 2.2, 1e-6);
    EXPECT_LT(total_residual_arcsec(single.observations[0]), 0.03);
}

}  // namespace
}  // namespace zelvanor
