/*
 * Runs the whole least-squares improvement on simulated observations whose true orbit is known. A
 * test typically calls observe(), spoils the orbit or adds noise, calls improve() and compares the
 * result with the truth. Much of the outcome arrives by side routes: globals such as eigenvects,
 * sigma_availability and perturber_mask, and the report in covar.txt. The later tests turn to
 * failures and interruptions, which must leave orbit and residuals exactly as they were.
 */
#include "engine/fitting/full_improvement.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <random>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/element_stats.h"
#include "engine/fitting/least_squares.h"
#include "engine/fitting/observation_weights.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::HasSubstr;

class FullImprovement : public testing::Test {
protected:
    // Sets the starting orbit to the truth as well, so a test that wants a worse start has to
    // change `orbit` after this call.
    void observe(const OrbitVector& true_orbit, int count, double days) {
        truth = orbit = true_orbit;
        observations = sample_observations(truth, count, days);
    }

    // Moves x by `au` and the y velocity by a hundredth of that in AU/day. The places are computed
    // anew so that the residuals belong to the spoiled orbit before the fit, which expect_refusal
    // relies on when it compares them.
    void spoil_orbit(double au) {
        orbit[0] += au;
        orbit[4] -= au / 100;
        set_locs(orbit, kSampleEpoch, observations);
    }

    void add_noise_of_one_sigma() {
        std::normal_distribution<double> noise(0, 0.5 * kRadiansPerArcsec);
        for (ObservationRecord& obs : observations) {
            // A step in right ascension covers only cos(dec) of itself on the sky, so dividing by
            // it gives the same 0.5 arcsec of noise in both directions.
            obs.ra += noise(random) / std::cos(obs.dec);
            obs.dec += noise(random);
        }
    }

    // Stops at the first step that fails and returns its status; 0 means that every step
    // succeeded.
    int improve(int steps = 1, std::string_view constraints = {}) {
        int status = 0;
        while (steps-- > 0 && status == 0)
            status = full_improvement(observations, orbit, kSampleEpoch, constraints, SecondEpoch::kAsGiven,
                                      kSampleEpoch);
        return status;
    }

    // Exact equality is intended. The residuals are compared besides the orbit because trial
    // orbits overwrite the computed places, which have to be put back too.
    void expect_refusal(int status, std::string_view constraints = {}) {
        const OrbitVector before = orbit;
        const double rms = rms_of_residuals(observations);
        EXPECT_EQ(improve(1, constraints), status) << constraints;
        EXPECT_EQ(orbit, before);
        EXPECT_EQ(rms_of_residuals(observations), rms);
    }

    double position_error() const { return vec3_length(position_of(orbit) - position_of(truth)); }
    ElementsRecord elements() const { return osculating_elements(state_of(orbit), kSampleEpoch, kSolarGm); }

    // Finds the key only at the start of a line and followed by a blank, so a key on the report's
    // very first line is missed. A missing key gives NAN, which fails every comparison made with
    // it.
    static double reported(const std::string& key) {
        const std::string report = read_test_file("covar.txt");
        const size_t line = report.find('\n' + key + ' ');
        return line == report.npos ? NAN : text_to_double(slice(report, line + key.size() + 1));
    }

    OrbitVector truth{}, orbit{};
    std::vector<ObservationRecord> observations;
    // The fixture is built anew for each test, so the fixed seed gives every test the same noise
    // on every run.
    std::mt19937 random{1};
};

// Three observations give six equations for the six unknowns, the fewest that can settle an orbit.
// The short and distant arcs fix the position less well, hence their looser limits.
TEST_F(FullImprovement, ConvergesOnEveryKindOfOrbit) {
    const struct {
        const char* name;
        SampleElements elements;
        int count;
        double days, start_error, end_error;
    } cases[] = {{"main belt", {}, 40, 2000, 1e-4, 1e-10},
                 {"three observations", {}, 3, 40, 1e-2, 1e-9},
                 {"short arc", {}, 9, 6, 1e-2, 1e-7},
                 {"hyperbolic", {.q = 1.4, .ecc = 3, .incl = 120}, 20, 100, 1e-2, 1e-10},
                 {"distant", {.q = 40, .ecc = 0.1}, 20, 800, 1e-2, 1e-8}};
    perturber_mask = kPlanetsAndMoon;
    for (const auto& c : cases) {
        observe(sample_orbit(c.elements), c.count, c.days);
        spoil_orbit(c.start_error);
        ASSERT_EQ(improve(6), 0) << c.name;
        EXPECT_LT(position_error(), c.end_error) << c.name;
        EXPECT_LT(rms_of_residuals(observations), 1e-5) << c.name;
        EXPECT_EQ(sigma_availability, kCovarianceSigmas) << c.name;
    }
}

TEST_F(FullImprovement, FitsASatelliteAndGivesItsSigmasAboutTheEarth) {
    perturber_mask = kAutomaticPerturbers;
    const OrbitVector geocentric = sample_orbit({.q = 30000 / kKmPerAu, .ecc = 0.4, .gm = body_gm(kEarth)});
    // The fit works on an orbit about the Sun, so the Earth's state is added to the satellite's.
    observe(make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth) + state_of(geocentric)), 15,
            2);
    spoil_orbit(10 / kKmPerAu);
    ASSERT_EQ(improve(4), 0);
    EXPECT_LT(position_error() * kMetresPerAu, 1);
    // The sigmas are reported about the Earth all the same: that of q stays below 1 km, on an
    // orbit with q = 30000 km.
    EXPECT_EQ(reported("Planet orbiting:"), kEarth);
    EXPECT_LT(reported("sigma_q") * kKmPerAu, 1);
    EXPECT_EQ(encountered_planets, planet_with_moon(kEarth));
}

TEST_F(FullImprovement, RecoversTheParametersOfTheForceModel) {
    const struct {
        ForceModel model;
        std::vector<double> values;
        const char* last_sigma;
    } cases[] = {{kCometA1A2A3Delay, {2e-8, -4e-9, 3e-9, 15}, "Sigma_A4:"},
                 {kRadiationPressure, {2e-5}, "Sigma_AMR:"},
                 {kYarkovskyA2, {-3e-11}, "Sigma_A1:"}};
    for (const auto& c : cases) {
        set_force_model(c.model);
        reset_improvement_state();
        const OrbitVector inert = sample_orbit({.q = 1.2, .ecc = 0.6, .days_from_perihelion = 0});
        OrbitVector active = inert;
        // The parameters of the force model follow the six components of the state.
        std::copy(c.values.begin(), c.values.end(), active.begin() + kStateParams);
        observe(active, 40, 600);
        // observe() has set the orbit to the truth; without this line the fit would start from the
        // answer.
        orbit = inert;
        ASSERT_EQ(improve(8), 0) << c.model;
        for (int k = kStateParams; k < n_orbit_params; ++k)
            EXPECT_NEAR(orbit[k] / truth[k], 1, 1e-3) << c.model << ' ' << k;
        // The labels count places in the orbit rather than name the quantity: the sole parameter
        // of kYarkovskyA2 appears as Sigma_A1.
        EXPECT_GT(reported(c.last_sigma), 0) << c.model;
    }
}

TEST_F(FullImprovement, WeighsAnAsteroidByAnotherThatPassesIt) {
    perturber_mask = kAsteroidPerturberBit;
    // The object starts 0.003 AU from the asteroid and drifts by at only 0.0005 AU/day, so the
    // asteroid's pull leaves a clear mark on the 900 days.
    observe(
        make_orbit_vector(*asteroid_position(0, kSampleEpoch) + StateVector{{0, 0, 0.003}, {0.0005, 0, 0}}),
        30, 900);
    double& mass = *asteroid_mass_by_number(1);
    // The observations already exist, made with the full mass. Halving it now spoils the fit's
    // starting value, and as `mass` refers to the shared table, the fitted value can be read back
    // through it.
    const double true_mass = std::exchange(mass, mass / 2);
    // With every perturber off, the mass can be recovered only if "m=1" itself brings the asteroid
    // into the integration.
    perturber_mask = 0;
    ASSERT_EQ(improve(3, "m=1"), 0);
    EXPECT_NEAR(mass / true_mass, 1, 1e-3);
    EXPECT_GT(reported("Sigma_mass:"), 0);
}

TEST_F(FullImprovement, TheSigmasMatchTheScatterOfNoisyFits) {
    ElementStats scatter;
    double mean_sigma_e = 0, mean_sigma_i = 0;
    constexpr int kTrials = 200;
    for (int trial = 0; trial < kTrials; ++trial) {
        observe(sample_orbit(), 50, 120);
        add_noise_of_one_sigma();
        // One step is enough, as each trial starts from the true orbit.
        ASSERT_EQ(improve(), 0);
        accumulate_element_stats(scatter, elements());
        mean_sigma_e += reported("sigma_e") / kTrials;
        mean_sigma_i += reported("sigma_i") / kTrials;
    }
    // The two coordinates of an observation contribute about 2 to chi-square; the added 1 makes it
    // 3, and 3 / 2 = 1.5 in variance.
    const double padding = std::sqrt(1.5);  // from the 1 added to each observation's chi-square
    // The scatter of 200 trials is itself uncertain by about 1 / sqrt(400) = 5 %, so 15 % allows
    // three times that.
    EXPECT_NEAR(mean_sigma_e / element_stats_sigmas(scatter)[kStatEccentricity], padding, 0.15 * padding);
    EXPECT_NEAR(mean_sigma_i / element_stats_sigmas(scatter)[kStatInclination], padding, 0.15 * padding);
}

TEST_F(FullImprovement, AnEigenvectorIsOneSigmaLong) {
    observe(sample_orbit(), 13, 200);
    ASSERT_EQ(improve(), 0);
    ASSERT_EQ(eigenvects.size(), 6U);
    set_locs(step_along_eigenvector(orbit, 1), kSampleEpoch, observations);
    // The fit is perfect, so only the 1 added for each observation remains: 13 over 26 equations
    // less 6 unknowns is 0.65. A step of one sigma raises the weighted sum of squares from zero to
    // just that.
    const double unit_variance = 13. / (26 - 6);
    EXPECT_NEAR(26 * square(weighted_rms_of_residuals(observations)), unit_variance, 0.01);

    const OrbitVector before = orbit;
    spoil_orbit(1e-6);
    ASSERT_EQ(improve(1, "np=3"), 0);
    // spoil_orbit() leaves entry 3 alone, so its staying equal shows that "np=3" fits the first
    // three entries only. The eigenvectors of the earlier full fit must not outlive such a step.
    EXPECT_EQ(orbit[3], before[3]);
    EXPECT_TRUE(eigenvects.empty());
}

TEST_F(FullImprovement, ConstraintsHoldInTheFrameOfTheElements) {
    // Six days say little about the shape of the orbit, so the constraints can decide it without a
    // fight from the observations.
    observe(sample_orbit(), 9, 6);
    ASSERT_EQ(improve(8, "e=0.17,a=2.6"), 0);
    EXPECT_NEAR(elements().ecc, 0.17, 1e-8);
    EXPECT_NEAR(elements().major_axis, 2.6, 1e-3);
    // An eccentricity that is held fixed has no uncertainty left.
    EXPECT_EQ(reported("sigma_e"), 0);

    observe(sample_orbit(), 9, 6);
    set_setting("ELEMENTS_FRAME", "2");
    // Measures the inclination to the equator independently of the setting. A constraint applied
    // in the ecliptic frame would miss the wanted value by far more than the tolerance.
    const auto equatorial_inclination = [&] {
        return osculating_elements(ecliptic_to_equatorial_j2000(state_of(orbit)), kSampleEpoch, kSolarGm)
                   .incl *
               kDegreesPerRadian;
    };
    const double wanted = equatorial_inclination() + 0.05;
    ASSERT_EQ(improve(6, format_text("i=%.9f", wanted)), 0);
    EXPECT_NEAR(equatorial_inclination(), wanted, 1e-5);

    observe(sample_orbit(), 5, 0.3);
    // An arc of 0.3 days hardly fixes the distance, so R can move it by 0.1 AU. The check shows
    // that R applies to the last observation.
    const double range = observations.back().r + 0.1;
    ASSERT_EQ(improve(8, format_text("R=%f", range)), 0);
    EXPECT_NEAR(observations.back().r, range, 0.01);
}

TEST_F(FullImprovement, ABlunderLosesItsHoldOnTheOrbit) {
    observe(sample_orbit(), 30, 200);
    // At 0.5 arcsec to a sigma this is an error of 60 sigmas, enough to drag a plain fit away from
    // the truth.
    observations[12].dec += 30 * kRadiansPerArcsec;
    ASSERT_EQ(improve(2), 0);
    const double plain_error = position_error();
    // The observation stays included and merely loses weight, which has to bring the orbit at
    // least a hundred times closer.
    filtering = {.blunder_probability = 0.02, .weighting_mode = kWeightByBlunderProbability};
    ASSERT_EQ(improve(3), 0);
    EXPECT_LT(position_error(), plain_error / 100);
}

TEST_F(FullImprovement, OptionsChangeHowFarAStepGoes) {
    // The same data and the same spoiled start each time, without noise, so that only the options
    // can change the result.
    const auto error_after_one_step = [&] {
        observe(sample_orbit(), 20, 200);
        spoil_orbit(3e-3);
        EXPECT_EQ(improve(), 0);
        return position_error();
    };
    const double plain = error_after_one_step();
    set_setting("LS_ITERATIONS", "3");
    EXPECT_LT(error_after_one_step(), plain / 100);
    set_setting("LS_ITERATIONS", "-1");
    damping_lambda = 1;
    EXPECT_GT(error_after_one_step(), plain * 10);
    // A step that succeeds halves the damping: 1 becomes 0.5.
    EXPECT_EQ(damping_lambda, 0.5);
}

TEST_F(FullImprovement, HalfStepsTameAStepThatOvershoots) {
    const auto rms_after_one_step = [&] {
        observe(sample_orbit(), 9, 2);
        // Seeding again gives both runs identical noise; otherwise the two rms values could not be
        // compared.
        random.seed(2);
        add_noise_of_one_sigma();
        EXPECT_EQ(improve(), 0);
        return rms_of_residuals(observations);
    };
    // Nine noisy observations over two days fix the orbit so poorly that the linear step leaves
    // the range where it holds. This first check makes sure that the data really provoke that.
    ASSERT_GT(rms_after_one_step(), 2);
    set_setting("HALF_STEPS", "1");
    EXPECT_LT(rms_after_one_step(), 0.75);
}

TEST_F(FullImprovement, AFailureChangesNothing) {
    // Three observations leave no equation to spare, so one more unknown or one observation fewer
    // makes the fit impossible.
    observe(sample_orbit(), 3, 600);
    spoil_orbit(1e-4);
    expect_refusal(kBadParameterCount, "np=13");
    expect_refusal(kNoSolution, "q=0");

    set_force_model(kYarkovskyA2);
    expect_refusal(kNoSolution);  // six equations for seven unknowns
    set_force_model(kGravityOnly);

    // The integration may not pass the epoch, so observations after it cannot be reached.
    allowed_jd_range.last = kSampleEpoch;
    expect_refusal(kImprovementInterrupted);
    allowed_jd_range = {};

    // Two observations give four equations for six unknowns.
    observations[1].is_included = false;
    expect_refusal(kCannotImprove);
    EXPECT_EQ(sigma_availability, kNoSigmas);
    EXPECT_EQ(read_test_file("covar.txt"), "");
}

TEST_F(FullImprovement, GivesUpOnObservationsThatNoSmallStepCanMove) {
    observe(sample_orbit(), 5, 60);
    spoil_orbit(1e-4);
    const std::vector<ObservationRecord> sound = observations;
    // Sigmas of a million arcsec make any small change of the orbit count for nothing, so the
    // search for a usable step runs into its limit.
    for (ObservationRecord& obs : observations)
        obs.posn_sigma_1 = obs.posn_sigma_2 = 1e6;
    expect_refusal(kCannotImprove);
    EXPECT_THAT(read_test_file("debug.txt"), HasSubstr("Ran over iteration limit!"));
    // A success from the same orbit shows that the failure left nothing behind that spoils the
    // next call.
    observations = sound;
    EXPECT_EQ(improve(), 0);
}

TEST_F(FullImprovement, AKeyPressedDuringThePartialsChangesNothing) {
    // The hooks below are lambdas without captures, so whatever they read has to be static. For
    // the same reason `seconds` is reset by hand.
    static std::string_view caption_at_key;
    static double seconds;
    seconds = 0;
    // Each reading of the clock is a second later than the last, so waits measured in time pass at
    // once, however fast the machine is.
    budget_clocks.wall_seconds = [] { return ++seconds; };
    console_hooks.poll_user_key = [] {
        return integration_control.caption.starts_with(caption_at_key) ? int{'q'} : kNoKeyPending;
    };
    set_setting("FIXED_STEPSIZE", "0.002");  // only a leg of 500 steps looks at the keyboard
    // No caption starts with this, so no key interrupts the preparation.
    caption_at_key = "never";
    observe(sample_orbit(), 4, 4);
    spoil_orbit(1e-4);
    const double mass = *asteroid_mass_by_number(1);
    // Each caption marks a phase of the step in which the key arrives. The seven unknowns are the
    // six of the state and the mass that "m=1" adds.
    const struct {
        const char* caption;
        int status;
    } cases[] = {{"fi/setting locs", kImprovementInterrupted},
                 {"Evaluating 2 of 7", kNoPartials},
                 {"Reverse", kImprovementInterrupted},
                 {"Evaluating 7 of 7", kNoPartials}};
    for (const auto& c : cases) {
        caption_at_key = c.caption;
        expect_refusal(c.status, "m=1");
        // The mass lives in a shared table, outside the orbit that expect_refusal compares, so it
        // needs its own check.
        EXPECT_EQ(*asteroid_mass_by_number(1), mass) << c.caption;
        EXPECT_FALSE(integration_control.stop_on_hit);
        EXPECT_EQ(integration_control.caption, "");
    }
}

TEST_F(FullImprovement, AnImpactAfterTheLastObservationDoesNotStopTheFit) {
    perturber_mask = kPlanetsAndMoon;
    // A perihelion 3000 km from the centre lies inside the Earth and is due 0.2 days after the
    // epoch, so the object strikes before then.
    const OrbitVector approach =
        sample_orbit({.q = 3000 / kKmPerAu, .ecc = 2, .days_from_perihelion = -0.2, .gm = body_gm(kEarth)});
    observe(make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth) + state_of(approach)), 15,
            0.3);
    spoil_orbit(10 / kKmPerAu);
    // Calls the fit directly because improve() passes the sample epoch as second epoch. Here that
    // is 0.4 days later, beyond the impact, and the fit still has to succeed.
    for (int step = 0; step < 3; ++step)
        ASSERT_EQ(full_improvement(observations, orbit, kSampleEpoch, {}, SecondEpoch::kAsGiven,
                                   kSampleEpoch + 0.4),
                  0);
    EXPECT_LT(position_error() * kKmPerAu, 0.1);
}

TEST_F(FullImprovement, TheSigmasBelongToTheIncludedObservations) {
    observe(sample_orbit(), 10, 100);
    observations.front().is_included = false;
    // A milliradian is 206.26 arcsec. Finding exactly that residual shows that the excluded
    // observation had its place computed but no pull on the orbit.
    observations.front().dec += 1e-3;
    ASSERT_EQ(improve(), 0);
    EXPECT_NEAR(total_residual_arcsec(observations.front()), 206.26, 0.01);
    final_locs_all_obs = false;
    ASSERT_EQ(improve(), 0);
    // With the flag off an excluded observation gets no computed place, and its residual reads 0.
    EXPECT_EQ(total_residual_arcsec(observations.front()), 0);

    observations.front().posn_sigma_1 = 9;
    // The hash ties the sigmas to the data behind them: changing an excluded observation keeps
    // them valid, changing an included one does not.
    EXPECT_EQ(orbit_hash(observations, kSampleEpoch, perturber_mask, kSun), sigmas_orbit_hash);
    observations.back().posn_sigma_1 = 9;
    EXPECT_NE(orbit_hash(observations, kSampleEpoch, perturber_mask, kSun), sigmas_orbit_hash);
}

TEST_F(FullImprovement, WritesItsCovarianceAndSurvivesAnUnwritableFile) {
    observe(sample_orbit(), 10, 100);
    // A directory of that name cannot be opened for writing, even by a privileged user. Two steps
    // run, yet one message is expected.
    mkdir("covar.txt", S_IRWXU);
    ASSERT_EQ(improve(2), 0);
    EXPECT_THAT(shown_messages(), testing::ElementsAre(HasSubstr("covar.txt")));

    const std::string json = read_test_file("covar.json");
    EXPECT_THAT(json, testing::MatchesRegex(R"(\{ "covar": \[
(   \[([-0-9.e]+, ){5}[-0-9.e]+  \],?
){6}\], "state_vect": \[
(    [-0-9.e]+,
){5}    [-0-9.e]+ \],
  "epoch": 2458849.500000
\})"));
    // The covariance is the sum of the outer products of the one-sigma axes, so the variance of x
    // is the sum of the squares of their first components.
    double variance_of_x = 0;
    for (const OrbitVector& axis : eigenvects)
        variance_of_x += square(axis[0]);
    // The first row opens with three blanks and a bracket; skipping those 4 characters leads to
    // the first number of the matrix, the variance of x.
    EXPECT_NEAR(text_to_double(slice(json, json.find("   [") + 4)) / variance_of_x, 1, 1e-6);
}

}  // namespace
}  // namespace zelvanor
