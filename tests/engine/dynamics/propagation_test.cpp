/*
 * Checks the integrators against Kepler's equation, against each other and against their
 * theoretical orders, then the ways in which a run can end early. Helpers copy an orbit, propagate
 * it and return either the new state or the status. Method, step size, perturbers and stopping
 * rules are globals that must be set before each run. The later tests cover impulses, collisions,
 * refused requests, progress display, key presses and deadlines.
 */
#include "engine/dynamics/propagation.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/dynamics/force_model.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

using testing::HasSubstr;

// Fails the test if the run stops early, so a returned state has reached the requested time.
// Negative days integrate backwards.
OrbitVector propagated(OrbitVector orbit, double days, double start = kSampleEpoch) {
    EXPECT_EQ(propagate_orbit_double(orbit, start, start + days), kIntegrationDone);
    return orbit;
}

// For runs that may stop early: the status is returned and the state dropped.
int status_after(OrbitVector orbit, double days) {
    return propagate_orbit_double(orbit, kSampleEpoch, kSampleEpoch + days);
}

double separation(const OrbitVector& a, const OrbitVector& b) {
    return vec3_length(position_of(a) - position_of(b));
}

/// Inside Mercury's orbit, and with no perturbers, the motion is Kepler's.
double error_against_kepler(double days) {
    // Aphelion is 0.28 * 1.15 / 0.85 = 0.379 AU, still inside Mercury's 0.387, so no planet's mass
    // is counted with the Sun's.
    SampleElements elements{.q = 0.28, .ecc = 0.15, .days_from_perihelion = 0};
    const OrbitVector end = propagated(sample_orbit(elements), days);
    elements.days_from_perihelion = days;
    return separation(end, sample_orbit(elements));
}

OrbitVector near_earth(const StateVector& geocentric) {
    return make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth) + geocentric);
}

TEST(Propagation, AdaptiveStepsFollowKeplersEquationBothWays) {
    for (const IntegrationMethod method : {kFehlberg45, kPrinceDormand87})
        for (const char* encke : {"0", "1"})
            for (const double days : {365.25, -365.25, 0.}) {
                integration_method = method;
                set_setting("ENCKE", encke);
                EXPECT_LT(error_against_kepler(days), 2e-9) << method << ' ' << encke << ' ' << days;
            }
}

TEST(Propagation, FixedStepsShowTheOrderOfEachMethod) {
    const struct {
        IntegrationMethod method;
        const char *step, *half_step;
        double order;
    } cases[] = {
        {kFehlberg45, "0.5", "0.25", 5}, {kSymplectic6, "1", "0.5", 6}, {kPrinceDormand87, "4", "2", 8}};
    for (const auto& c : cases) {
        integration_method = c.method;
        set_setting("FIXED_STEPSIZE", c.step);
        const double error = error_against_kepler(64);
        set_setting("FIXED_STEPSIZE", c.half_step);
        // Halving the step divides the error of a method of order p by 2^p, so the base-2
        // logarithm of the ratio is p; for order 8 the error shrinks about 256 times. This holds
        // while the error stays well above rounding.
        EXPECT_NEAR(std::log2(error / error_against_kepler(64)), c.order, 1) << c.method;
    }
}

TEST(Propagation, AllMethodsAgreeAmongThePlanets) {
    const StateVector jupiter = get_body_position_velocity(kSampleEpoch, kJupiter);
    const struct {
        const char* name;
        OrbitVector orbit;
        double days;
        const char* symplectic_step;
        double km;
    } cases[] = {{"main belt", sample_orbit(), 1000, "", 0.1},
                 {"Earth flyby", near_earth({{-0.01, 0.0005, 0}, {0.004, 0, 0.0001}}), 20, "0.01", 0.1},
                 {"Earth satellite", near_earth({{0.0003, 0, 0}, {0, 0.0016, 0.0005}}), 3, "0.005", 0.1},
                 {"moon of Jupiter",
                  make_orbit_vector(jupiter + StateVector{{0.05, 0, 0}, {0, 0.002, 0.001}}), 100, "0.2", 1}};
    perturber_mask = kPlanetsAndMoon;
    for (const auto& c : cases) {
        // Each run sets all three switches, so nothing carries over from the run before.
        const auto run = [&](IntegrationMethod method, const char* encke, const char* step) {
            integration_method = method;
            set_setting("ENCKE", encke);
            set_setting("FIXED_STEPSIZE", step);
            return propagated(c.orbit, c.days);
        };
        // The eighth-order method with adaptive steps serves as the reference, as there is no
        // closed solution among the planets.
        const OrbitVector expected = run(kPrinceDormand87, "", "");
        const auto km_off = [&](const OrbitVector& result) {
            return separation(result, expected) * kKmPerAu;
        };
        EXPECT_LT(km_off(run(kFehlberg45, "", "")), c.km) << c.name;
        EXPECT_LT(km_off(run(kFehlberg45, "1", "")), c.km) << c.name;
        EXPECT_LT(km_off(run(kPrinceDormand87, "1", "")), c.km) << c.name;
        EXPECT_LT(km_off(run(kSymplectic6, "1", c.symplectic_step)), c.km) << c.name;
    }
}

TEST(Propagation, AnImpulseActsOnceEvenWhereALegEnds) {
    OrbitVector orbit = sample_orbit();
    OrbitVector kicked = propagated(orbit, 10);
    // The reference applies the kick by hand between two unforced legs: 50 m/s is 50 * 86400 /
    // 1.496e11 = 2.89e-5 AU/day, added to the y velocity.
    kicked[4] += 50 * kSecondsPerDay / kMetresPerAu;
    const OrbitVector expected = propagated(kicked, 20, kSampleEpoch + 10);

    set_force_model(kImpulse);
    orbit[7] = 50;
    // Slot 9 is the time of the impulse as a Julian date, and slot 7 the y component in m/s.
    orbit[9] = kSampleEpoch + 10;
    EXPECT_LT(separation(propagated(orbit, 30), expected), 1e-13);
    // Both legs touch the moment of the impulse, one with its end and the other with its start,
    // and together they must count it once.
    const OrbitVector by_legs = propagated(propagated(orbit, 10), 20, kSampleEpoch + 10);
    EXPECT_LT(separation(by_legs, expected), 1e-13);
    // Backwards, the kick has to be taken off once, again with a leg that ends on the moment
    // itself.
    const OrbitVector back = propagated(propagated(by_legs, -20, kSampleEpoch + 30), -10, kSampleEpoch + 10);
    EXPECT_LT(separation(back, orbit), 1e-11);
}

TEST(Propagation, StopsAtACollisionOnlyWhenAsked) {
    // At 0.005 AU/day the 0.002 AU to the Earth are covered in less than half a day, so the fall
    // ends well within the one-day run.
    const OrbitVector falling = near_earth({{0.002, 0, 0}, {-0.005, 0, 1e-6}});
    perturber_mask = kAutomaticPerturbers;
    EXPECT_EQ(status_after(falling, 1), kIntegrationDone);
    integration_control.stop_on_hit = true;
    EXPECT_EQ(status_after(falling, 1), kHitBody);
    EXPECT_EQ(body_proximity.hit_body, kEarth);
    // The automatic choice changes the mask during the run, so the caller's value has to be put
    // back even when the run stops at a hit.
    EXPECT_EQ(perturber_mask, kAutomaticPerturbers);
}

TEST(Propagation, AWatchOnTheSurfacesSeesAFallAndChangesNothing) {
    const OrbitVector falling = near_earth({{0.002, 0, 0}, {-0.005, 0, 1e-6}});
    const ScopedValue planets(perturber_mask, kPlanetsAndMoon);
    // Without a new value the present one is kept, to be restored at the end of the test; the
    // loops below assign to it directly.
    const ScopedValue method(integration_method);
    const ScopedValue stop_on_hit(integration_control.stop_on_hit);
    for (const IntegrationMethod m : {kFehlberg45, kPrinceDormand87})
        for (const char* encke : {"0", "1"})
            for (const bool stops : {false, true}) {
                const std::string what = format_text("method %d, ENCKE %s, stop %d", m, encke, stops);
                integration_method = m;
                integration_control.stop_on_hit = stops;
                const ScopedSetting use_encke("ENCKE", encke);
                OrbitVector plain = falling, watched = falling;
                SurfaceWatch watch;
                const int status = propagate_orbit_double(plain, kSampleEpoch, kSampleEpoch + 1);
                EXPECT_EQ(status, stops ? kHitBody : kIntegrationDone) << what;
                EXPECT_EQ(propagate_orbit_double(watched, kSampleEpoch, kSampleEpoch + 1, watch), status)
                    << what;
                // Exact equality, not a tolerance: watching must not alter a single step.
                EXPECT_EQ(watched, plain) << what;

                ASSERT_TRUE(watch.contact) << what;
                EXPECT_EQ(watch.contact->body, kEarth);
                OrbitVector at_contact = falling;
                // Contact is found between steps, so it is checked by a separate run that ends at
                // the reported time. The object must then be at the Earth's surface.
                propagate_orbit_double(at_contact, kSampleEpoch, watch.contact->jd);
                const Vec3 earth = get_body_position_velocity(watch.contact->jd, kEarth).position;
                const double km = vec3_length(position_of(at_contact) - earth) * kKmPerAu;
                EXPECT_GT(km, 6356.75) << what;  // between the poles' and the equator's radius
                EXPECT_LT(km, 6378.14) << what;
            }
}

TEST(Propagation, HopelessRequestsGetAStatus) {
    EXPECT_EQ(status_after({1, 0, 0, 9, 0, 0}, 1), kUnreasonableStart);
    // The start is accepted, but at 5 AU/day the object gains 500 AU in the 100 days and crosses
    // the distance limit on the way.
    EXPECT_EQ(status_after({63000, 0, 0, 5, 0, 0}, 100), kTooFarFromSun);

    for (const double days : {1e7, -1e7, double{NAN}})
        EXPECT_EQ(status_after(sample_orbit(), days), kOutsideAllowedTimes);
    // Three requests were refused, yet one message is expected.
    EXPECT_THAT(shown_messages(), testing::ElementsAre(HasSubstr("2020.0")));

    set_force_model(kCometA1A2);
    // A parameter that is not a number spoils the acceleration, so no trial step can meet the
    // error limit.
    EXPECT_EQ(status_after({1, 0, 0, 0, 0.017, 0, NAN}, 10), kNoUsableStep);
    // Such a step vanishes when added to a Julian date, whose spacing in double precision is about
    // 5e-10 days.
    set_setting("FIXED_STEPSIZE", "1e-30");
    EXPECT_EQ(status_after(sample_orbit(), 10), kNoUsableStep);
}

TEST(Propagation, ALongRunShowsItsProgressAndCanBeCutShort) {
    // Static, so that the lambda below can reach it without a capture; it is cleared because it
    // outlives the test.
    static std::map<int, std::string> rows;
    rows.clear();
    console_hooks.show_progress_text = [](int row, int, std::string_view text) { rows[row] = text; };
    console_hooks.poll_user_key = [] { return int{'q'}; };
    integration_control.caption = "50%s done";
    set_setting("FIXED_STEPSIZE", "1");
    EXPECT_EQ(status_after(sample_orbit(), 1000), kKeyPressed);
    // The caption contains a percent sign and must appear as it stands, not be taken as a format.
    EXPECT_EQ(rows[9], "50%s done");
    // The key is noticed at step 500, which is 500 days or 1.36893 years after the start:
    // 2019.99863 + 1.36893 = 2021.36756.
    EXPECT_EQ(rows[10], "t = 2021.36756; 2019.99863 to 2022.73648; step 1.000   ");
    EXPECT_EQ(rows[12], "500 steps; 0 rejected  ");

    budget_clocks.processor_seconds = [] { return 10.; };
    integration_control.deadline = 9;
    // The clock is already past the deadline, but it is consulted at intervals: 99 steps finish
    // before a look, 200 do not.
    EXPECT_EQ(status_after(sample_orbit(), 99), kIntegrationDone);
    EXPECT_EQ(status_after(sample_orbit(), 200), kDeadlinePassed);
}

// The observations of a long arc are reached by many integrations of a few steps each.
TEST(Propagation, ManyShortRunsCanBeCutShortToo) {
    console_hooks.poll_user_key = [] { return int{'q'}; };
    set_setting("FIXED_STEPSIZE", "1");
    int runs = 0;
    // Each run takes a single step, so a count of steps that began anew with every run would never
    // reach the next look at the keyboard.
    while (runs < 1000 && status_after(sample_orbit(), 1) == kIntegrationDone)
        ++runs;
    EXPECT_LT(runs, 1000);
    EXPECT_EQ(status_after(sample_orbit(), 1), kIntegrationDone) << "the next look is 500 steps away";
}

}  // namespace
}  // namespace zelvanor
