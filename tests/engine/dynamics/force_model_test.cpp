/*
 * Checks the accelerations on an orbiting object against closed formulas, conservation of mass and
 * moment, and well-known physical results. The tests steer the model through global switches such
 * as perturber_mask, the force model and text settings, which must be set before the evaluation
 * they are meant to affect. Some then read the acceleration out of a single evaluation of the
 * derivatives, others integrate over a span and compare orbital elements. A single force is often
 * isolated by differencing two evaluations or runs that differ in that force alone, so that
 * gravity and shared errors cancel.
 */
#include "engine/dynamics/force_model.h"

#include <gtest/gtest.h>

#include "engine/dynamics/air_drag.h"
#include "engine/dynamics/non_gravitational.h"
#include "engine/dynamics/oblateness.h"
#include "engine/dynamics/perturbers.h"
#include "engine/dynamics/propagation.h"
#include "lib/bodies/saturn_satellites.h"
#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

// The derivative of a state is laid out like the state itself, so its velocity slots hold the
// acceleration.
Vec3 acceleration_of(const OrbitVector& orbit) {
    return velocity_of(force_model_derivatives_double(kSampleEpoch, orbit));
}

/// A circular orbit about the Earth that starts at its ascending node on the J2000 equator.
OrbitVector earth_satellite(double altitude_km, double inclination_degrees) {
    // The object starts on the x axis of the equator, which puts the node at longitude 0. Its
    // heading is at right angles to the radius, tilted out of the equator by the inclination, and
    // sqrt(GM / r) is the circular speed.
    const double radius = kEarthRadiusAu + altitude_km / kKmPerAu;
    const Vec3 heading = vec3_from_polar(kHalfPi, inclination_degrees * kRadiansPerDegree);
    const StateVector equatorial{{radius, 0, 0}, heading * std::sqrt(body_gm(kEarth) / radius)};
    // The rotation to the ecliptic comes before the Earth's state is added, because that state is
    // already ecliptic and relative to the Sun.
    return make_orbit_vector(equatorial_to_ecliptic_j2000(equatorial) +
                             get_body_position_velocity(kSampleEpoch, kEarth));
}

// The orbit is taken by value since propagation overwrites it, so callers can start several runs
// from the same state. The elements refer to the equator, which makes asc_node the node that the
// Earth's oblateness moves.
ElementsRecord geocentric_elements_after(OrbitVector orbit, double days) {
    const double jd = kSampleEpoch + days;
    EXPECT_EQ(propagate_orbit_double(orbit, kSampleEpoch, jd), kIntegrationDone);
    const StateVector relative = state_of(state_relative_to_ref_planet(jd, orbit, kEarth));
    return osculating_elements(ecliptic_to_equatorial_j2000(relative), jd, body_gm(kEarth));
}

TEST(ForceModel, PlanetsThatAreOffCountWithTheSunFromOutsideTheirOrbits) {
    // The pull times r^2 / GM gives the effective central mass in units of the Sun. None is added
    // at 0.3 AU, half of Mercury's mass at 1.1 times its semimajor axis, and the full mass of each
    // inner planet at 3 AU.
    const double inner =
        kMassRatios[kMercury] + kMassRatios[kVenus] + kMassRatios[kEarth] + kMassRatios[kMars];
    const struct {
        double r, mass;
    } cases[] = {{0.3, 0},
                 {0.38709927 * 1.1, kMassRatios[kMercury] / 2},
                 {3, inner},
                 {7, inner + kMassRatios[kJupiter]}};
    for (const auto& c : cases)
        EXPECT_NEAR(-acceleration_of({c.r, 0, 0, 0, 0.01}).x * c.r * c.r / kSolarGm, 1 + c.mass, 1e-15)
            << c.r;
}

TEST(ForceModel, EachModelPushesAlongItsOwnAxes) {
    // The usual comet activity law g(r) with r0 = 2.808 AU, worked out at the test distance of 2
    // AU.
    const double g =
        0.1112620426 * std::pow(2 / 2.808, -2.15) * std::pow(1 + std::pow(2 / 2.808, 5.093), -4.6142);
    // At 2 AU an inverse-square law divides by 4, so parameters of 1e-8 and 2e-8 become 2.5e-9 and
    // 5e-9. The Yarkovsky model takes the first parameter as its transverse one. An impulse adds
    // no continuous acceleration.
    const struct {
        ForceModel model;
        Vec3 push;
    } cases[] = {{kRadiationPressure, {1e-8 * kSolarGm / 4, 0, 0}},
                 {kInverseSquareA1A2, {2.5e-9, 5e-9, 0}},
                 {kInverseSquareA1A2A3, {2.5e-9, 5e-9, 7.5e-9}},
                 {kCometA1A2A3, g * Vec3{1e-8, 2e-8, 3e-8}},
                 {kYarkovskyA2, {0, 2.5e-9, 0}},
                 {kImpulse, {}}};
    // The object lies on the x axis and moves in the xy plane, so radial, transverse and normal
    // are x, y and z even with a radial velocity. Slots 6 to 8 carry the model's parameters.
    const OrbitVector orbit = {2, 0, 0, 0.003, 0.01, 0, 1e-8, 2e-8, 3e-8};
    const Vec3 gravity = acceleration_of(orbit);
    for (const auto& c : cases) {
        set_force_model(c.model);
        EXPECT_LT(vec3_length(acceleration_of(orbit) - gravity - c.push), 1e-17) << c.model;
    }
}

TEST(ForceModel, DelayedActivityPeaksAfterPerihelion) {
    OrbitVector orbit = sample_orbit({.q = 0.8, .ecc = 0.7, .days_from_perihelion = 30});
    orbit[6] = 1e-8;
    // Slot 9 is the delay in days. The object is 30 days past perihelion, so the activity is that
    // of perihelion itself, where r was 0.8 AU.
    orbit[9] = 30;
    set_force_model(kCometA1A2A3Delay);
    const ExtendedOrbit extended = to_extended(orbit);
    EXPECT_NEAR(vec3_length(non_gravitational_acceleration(kSampleEpoch, state_of(orbit), extended.extra)),
                1e-8 * comet_g_function(0.8), 1e-17);

    // With these constants the law reduces to an inverse square: 1 / 4^2 = 1/16.
    set_setting("COMET_CONSTANTS", "1,2,1,0");
    EXPECT_DOUBLE_EQ(comet_g_function(4), 1. / 16);
    set_setting("COMET_CONSTANTS", "0");
    EXPECT_DOUBLE_EQ(comet_g_function(1), 1);
}

TEST(ForceModel, RadiationPressureStopsInTheEarthsShadow) {
    const StateVector earth = get_body_position_velocity(kSampleEpoch, kEarth);
    // Side -1 is 1e-4 AU (about 15000 km) sunward of the Earth's centre, in full light. Side 1 is
    // as far behind it, within the shadow.
    for (const double side : {-1., 1.}) {
        OrbitVector orbit = make_orbit_vector({earth.position * (1 + side * 1e-4), earth.velocity});
        set_force_model(kGravityOnly);
        set_srp_scale_from_text("e=1,A=2");
        const Vec3 with_constant_pressure = acceleration_of(orbit);
        set_srp_scale_from_text();
        const Vec3 gravity = acceleration_of(orbit);
        set_force_model(kRadiationPressure);
        orbit[6] = 2 * kRadiationAccelerationAt1Au / kSolarGm;
        // The constant pressure acts on both sides and must be large enough to measure; otherwise
        // the comparison below would pass with no radiation at all.
        EXPECT_GT(vec3_length(with_constant_pressure - gravity), 4e-7);
        EXPECT_LT(vec3_length(acceleration_of(orbit) - (side > 0 ? gravity : with_constant_pressure)), 1e-18);
    }
}

TEST(ForceModel, ForcesFadeInsideABody) {
    // The expected fade is a smoothstep that falls from 1 at 0.9 solar radii to 0 at 0.72. At 0.8
    // radii, u = (0.889 - 0.8) / 0.2 = 0.444, and (3 - 2u) u^2 leaves about 0.417 of the full
    // pull.
    const double u = (0.8 / 0.9 - 0.8) / 0.2, r = 0.8 * kSunRadiusAu;
    EXPECT_NEAR(-acceleration_of({r, 0, 0, 0, 0.1}).x * r * r / kSolarGm, (3 - 2 * u) * u * u, 0.01);
    EXPECT_EQ(body_proximity.hit_body, kSun);

    perturber_mask = kPlanetsAndMoon;
    // At the Earth's centre the total must be exactly zero, the Sun's share included.
    EXPECT_EQ(acceleration_of(make_orbit_vector(get_body_position_velocity(kSampleEpoch, kEarth))), Vec3{});
    EXPECT_EQ(body_proximity.hit_body, kEarth);
}

TEST(ForceModel, ASystemTakenApartKeepsItsMassAndBarycentre) {
    for (const int planet : {kEarth, kJupiter, kSaturn}) {
        // Seen from 50 AU the system is a single perturber at its barycentre; seen from its own
        // position it comes apart into planet and moons.
        const Perturber whole = *active_perturbers(perturber_bit(planet), kSampleEpoch, {50, 0, 0}).begin();
        int count = 0;
        double mass = 0;
        Vec3 moment;
        for (const Perturber& part : active_perturbers(perturber_bit(planet), kSampleEpoch, whole.position)) {
            ++count;
            mass += part.mass_ratio / whole.mass_ratio;
            // The moment is taken about the position of the whole, so it vanishes if the parts
            // balance there. The limit below is 10 m.
            moment += (part.position - whole.position) * (part.mass_ratio / whole.mass_ratio);
        }
        // The Earth comes with the Moon, Jupiter with four moons and Saturn with five.
        EXPECT_EQ(count, planet == kEarth ? 2 : planet == kJupiter ? 5 : 6);
        EXPECT_NEAR(mass, 1, 1e-6);
        EXPECT_LT(vec3_length(moment) * kKmPerAu, 0.01);
    }
}

/// The direct and indirect terms of every perturber, once each, whatever their number, and near a planet too.
TEST(ForceModel, EachPerturberPullsOnceAsNewtonSays) {
    // With relativity and the bodies' figures off, what remains is the pull of point masses, which
    // the sum below can reproduce.
    const ScopedValue no_relativity(relativity_factor, 0), no_figures(j2_multiplier, 0);
    const auto planets_from_mercury = [](int last) {
        PerturberMask mask = 0;
        for (int planet = kMercury; planet <= last; ++planet)
            mask |= perturber_bit(planet);
        return mask;
    };
    struct Case {
        PerturberMask mask;
        Vec3 object;  // where no planet that is off counts with the Sun
    };
    std::vector<Case> cases;
    // The masks grow from one planet to nine, so odd and even counts of perturbers both occur.
    for (int last = kMercury; last <= kPluto; ++last)
        cases.push_back({planets_from_mercury(last), {0.3, 0.1, 0.02}});
    const Vec3 near_earth = get_body_position_velocity(kSampleEpoch, kEarth).position + Vec3{0.02, 0.01, 0};
    cases.push_back({kPlanetsAndMoon, {0.3, 0.1, 0.02}});
    cases.push_back({kPlanetsAndMoon, near_earth});
    for (const Case& c : cases) {
        Vec3 expected;
        for (const Perturber& perturber : active_perturbers(c.mask, kSampleEpoch, c.object)) {
            const Vec3 offset = perturber.position - c.object;
            // The second term is the pull on the Sun: positions are relative to the Sun, which
            // itself accelerates towards the perturber.
            expected += kSolarGm * perturber.mass_ratio *
                        (offset / std::pow(vec3_length(offset), 3) -
                         perturber.position / std::pow(vec3_length(perturber.position), 3));
        }
        const ScopedValue use_mask(perturber_mask, c.mask);
        const Vec3L object = to_extended(c.object);
        // The Sun's pull is far larger than the perturbation, so it is subtracted in extended
        // precision before rounding to double.
        const Vec3L sun = object * (-static_cast<long double>(kSolarGm) / cube(vec3_length(object)));
        const Vec3 perturbation = to_double(force_model_acceleration(kSampleEpoch, {object, {}}, {}) - sun);
        EXPECT_LT(vec3_length(perturbation - expected), 1e-10 * vec3_length(expected)) << std::hex << c.mask;
    }
}

TEST(ForceModel, SaturnsSatellitesPullOnEverythingButThemselves) {
    const struct {
        const char* packed;
        SaturnSatellite satellite;
        double gm;  // km^3/s^2: Jacobson et al. (2006, AJ 132, 2520)
    } cases[] = {{"S003S       ", SaturnSatellite::kTethys, 41.21},
                 {"S004S       ", SaturnSatellite::kDione, 73.11},
                 {"S005S       ", SaturnSatellite::kRhea, 153.94},
                 {"S006S       ", SaturnSatellite::kTitan, 8978.14},
                 {"S008S       ", SaturnSatellite::kIapetus, 120.51}};
    constexpr double kHeightKm = 5000;
    perturber_mask = perturber_bit(kSaturn);
    const Vec3 barycentre = get_body_position_velocity(kSampleEpoch, kSaturn).position;
    // The satellites' positions are relative to the planet and not to the barycentre, so the
    // planet is taken from the head of the list that is seen from close by.
    const Vec3 saturn = active_perturbers(perturber_mask, kSampleEpoch, barycentre).begin()->position;
    for (const auto& c : cases) {
        const Vec3 satellite = saturn + saturn_satellite_position(kSampleEpoch, c.satellite);
        const OrbitVector above = make_orbit_vector({satellite + Vec3{0, 0, kHeightKm / kKmPerAu}, {}});
        set_self_exclusion(c.packed);
        const Vec3 without = acceleration_of(above);
        set_self_exclusion("");
        // Excluding the satellite removes its pull, so the difference of the two evaluations is
        // that pull alone. It points down while the object is above, which makes the difference
        // positive. The factors turn AU/day^2 into km/s^2, and multiplying by the squared distance
        // gives GM.
        const double pull = (without - acceleration_of(above)).z * kKmPerAu / square(kSecondsPerDay);
        EXPECT_NEAR(pull * square(kHeightKm) / c.gm, 1, 1e-3) << c.packed;
    }
}

TEST(ForceModel, RelativityAdvancesMercurysPerihelion) {
    const auto perihelion_after_a_century = [](double factor) {
        const ScopedValue scaled(relativity_factor, factor);
        OrbitVector orbit = make_orbit_vector(get_body_position_velocity(kSampleEpoch, kMercury));
        const double end = kSampleEpoch + kDaysPerCentury;
        propagate_orbit_double(orbit, kSampleEpoch, end);
        const ElementsRecord elements = osculating_elements(state_of(orbit), end, kSolarGm);
        // Node plus argument is the longitude of perihelion. Differencing the runs with and
        // without relativity leaves the well-known 43 arcseconds per century.
        return (elements.asc_node + elements.arg_per) * kArcsecPerRadian;
    };
    perturber_mask = kAsteroidPerturberBit;  // any bit brings in relativity; asteroids act beyond 1 AU only
    integration_method = kPrinceDormand87;
    EXPECT_NEAR(perihelion_after_a_century(1) - perihelion_after_a_century(0), 42.98, 0.2);
}

TEST(ForceModel, APlanetThatExcludesItselfFollowsTheEphemeris) {
    perturber_mask = kPlanetsAndMoon | kAsteroidPerturbers;
    // Without this, the object would start at the centre of a perturbing Mars, where the planet's
    // own pull is faded out, instead of moving as Mars does.
    set_self_exclusion("     Mars   ");
    OrbitVector orbit = make_orbit_vector(get_body_position_velocity(kSampleEpoch, kMars));
    propagate_orbit_double(orbit, kSampleEpoch, kSampleEpoch + 365);
    EXPECT_LT(
        vec3_length(position_of(orbit) - get_body_position_velocity(kSampleEpoch + 365, kMars).position),
        1e-8);
}

TEST(ForceModel, TheEarthsFigureMakesAnOrbitSunSynchronous) {
    perturber_mask = kPlanetsAndMoon;
    integration_method = kPrinceDormand87;
    // Osculating elements at the node, where J2 puts the semimajor axis 9 km above its mean.
    const OrbitVector orbit = earth_satellite(709, 98.19);
    const double days = 15 * 98.88 / kMinutesPerDay;  // whole revolutions
    for (const char* geo_terms : {"3", "-1"}) {
        set_setting("GEO_TERMS", geo_terms);
        // The node starts at 0, so its final value is the drift. A sun-synchronous orbit needs 360
        // / 365.25 = 0.9856 degrees a day. Whole revolutions bring the periodic wobble of the node
        // back to the same phase.
        EXPECT_NEAR(geocentric_elements_after(orbit, days).asc_node * kDegreesPerRadian / days, 0.9856, 0.01);
    }
    const ScopedValue without_figures(j2_multiplier, 0.);
    EXPECT_NEAR(geocentric_elements_after(orbit, days).asc_node * kDegreesPerRadian / days, 0, 0.002);
}

TEST(ForceModel, DragLowersASatelliteAsKingHelePredicts) {
    perturber_mask = kPlanetsAndMoon;
    set_force_model(kRadiationPressure);
    const double area_to_mass = 0.02, days = 90.5 / kMinutesPerDay;
    OrbitVector orbit = earth_satellite(300, 0);
    orbit[6] = area_to_mass * kRadiationAccelerationAt1Au / kSolarGm;
    const double with_drag = geocentric_elements_after(orbit, days).major_axis;
    // The second run differs in drag alone, so radiation pressure and oblateness cancel from the
    // loss.
    set_setting("DRAG_SHUTOFF", "1");
    const double loss = (geocentric_elements_after(orbit, days).major_axis - with_drag) * kMetresPerAu;

    // 2 pi Cd (A/m) rho a^2 a revolution, less for the air that moves along. J2 dips the orbit by 20 km.
    const double expected = kTwoPi * 0.47 * area_to_mass * 2.43e-11 * square(6.668e6) * square(1 - 0.063);
    // The expected loss comes to about 56 m in one revolution. The 0.063 is the speed of the
    // co-rotating air, some 486 m/s, over the orbital speed of 7.7 km/s.
    EXPECT_NEAR(loss, expected, 0.05 * expected);
    EXPECT_NEAR(atmospheric_density(300e3), 1.916e-11, 0.002e-11);
    // Even 1000 km below ground the density has to stay finite: e^-4 is about 0.018.
    EXPECT_NEAR(atmospheric_density(-1e6), std::exp(-4), 1e-15);
}

TEST(ForceModel, TheEarthsFrameTurnsEastward) {
    const double jd = kSampleEpoch + 0.3;
    const Matrix3 frame = cached_planet_orientation(kEarth, jd);
    // The first row of the frame points to the prime meridian on the equator, so its right
    // ascension is the angle by which the Earth has turned.
    const double greenwich = xyz_to_ra_dec(ecliptic_to_equatorial_j2000(frame[0])).ra;
    // The Earth rotation angle (IERS Conventions 2010, eq. 5.15); UT1 was TT - 69.4 s.
    const double angle =
        kTwoPi * (0.7790572732640 + 1.00273781191135448 * (jd - 69.4 / kSecondsPerDay - kJ2000));
    // The angle spans thousands of turns, so the difference is wrapped before it is compared. The
    // triple product of 1 below shows that the axes are right-handed.
    EXPECT_NEAR(angle_minus_pi_to_pi(greenwich - angle), 0, 1e-4);
    EXPECT_NEAR(vec3_dot(vec3_cross(frame[0], frame[1]), frame[2]), 1, 1e-12);
}

}  // namespace
}  // namespace zelvanor
