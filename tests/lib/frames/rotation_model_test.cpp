/*
 * Tests the rotation models of the bodies, both the values in the shipped file and the parser that
 * reads such files. The loaded models are shared state: a load replaces what lookups see, and
 * after a release the next lookup finds the shipped models again. Small model files written by the
 * tests exercise the term syntax and the error statuses.
 */
#include "lib/frames/rotation_model.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/bodies/body_numbers.h"
#include "lib/frames/angles.h"
#include "lib/frames/body_figure.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// Returns void because the ASSERT macros need it; a failure leaves this helper but not the calling
// test.
void load_models(std::string_view text) {
    write_test_file("models.txt", text);
    ASSERT_TRUE(load_rotation_model_file("models.txt"));
}

TEST(RotationModel, ShippedFileHasEveryBodyWithItsSiderealDay) {
    // Days; negative for a retrograde spin. From NASA's planetary fact sheets.
    const double periods[] = {25.38,  58.646, -243.02, 0.99727, 1.02596, 0.41354, 0.44401, -0.71833,
                              0.6653, 6.3872, 27.3217, 1.76914, 3.55118, 7.15455, 16.68902};
    // The body number indexes the periods directly, so their order must follow the body numbers.
    for (int body = kSun; body <= kCallisto; ++body) {
        EXPECT_EQ(planet_rotation_model(body, 0, 2460000).status, RotationStatus::kOk) << body;
        // Rates are in degrees per day: about 360.986 for the Earth gives 0.99727 days.
        EXPECT_NEAR(360 / planet_rotation_rate(body, 0) / periods[body], 1, 1e-4) << body;
        EXPECT_NEAR(planet_radii(body)[0] * 1000 / body_equatorial_radius(body), 1, 0.005) << body;
    }
}

TEST(RotationModel, MatrixTurnsAtTheRateAndRowOnePointsAgainstTheSpin) {
    constexpr double kJd = 2460000.5, kStep = 1. / 8192;
    for (const int body : {kVenus, kEarth, kMars, kUranus, kMoon}) {
        const Matrix3 now = planet_orientation_matrix(body, 0, kJd).matrix;
        // A one-sided difference is enough: the Earth turns 0.00077 radians in the step, for a
        // relative error near 0.0004.
        const Vec3 motion = (planet_orientation_matrix(body, 0, kJd + kStep).matrix[0] - now[0]) / kStep;
        const double rate = planet_rotation_rate(body, 0) * kRadiansPerDegree;
        EXPECT_LT(vec3_length(motion / std::fabs(rate) + now[1]), 2e-3) << body;
        // The cross product recovers the spin vector. Dividing by the signed rate gives 1 for
        // retrograde bodies too.
        EXPECT_NEAR(vec3_dot(vec3_cross(now[0], motion), now[2]) / rate, 1, 2e-3) << body;
    }
}

TEST(RotationModel, MoonKeepsItsFaceToTheEarth) {
    for (double jd = 2460000; jd < 2460030; jd += 3) {
        double moon[2][3];
        eraMoon98(jd, 0, moon);
        const Vec3 to_earth = -unit_vector({moon[0][0], moon[0][1], moon[0][2]});
        // Libration swings the prime meridian away from the Earth by several degrees; ten dates
        // over 27 days cover an orbit.
        EXPECT_GT(vec3_dot(planet_orientation_matrix(kMoon, 0, jd).matrix[0], to_earth), cos_degrees(11))
            << jd;
    }
}

TEST(RotationModel, EvaluatesEveryKindOfTerm) {
    load_models(
        "Remap: 12 502 11 12\r\n"
        "Planet: K\nK1=0+0d\n# a comment is no argument\nK2 = 10 + 5 T\n"
        "Obj: 11\n"
        "a0 = -3 + 2 T + 0.5 T2 + 7 sin K1 \t+ 99 T\n"
        "d0 = 1 - 4 cos 3K2\n"
        "W2 = 5 + 3 d\n"
        "W = 9 - 2 d + 0.000001 d2\n"
        "r = 3, 2.5, 2\n");
    // With T = 2, a0 is -3 + 4 + 2 + 7 sin 0 = 3; counting the term after the tab would give 201.
    // K2 is 20 degrees, so d0 is 1 - 4 cos 60 = -1.
    const double days = 2 * kDaysPerCentury;
    // Body 502 has no block of its own and reaches Obj 11 through the Remap line.
    const PlanetRotation rotation = planet_rotation_model(502, 0, kJ2000 + days);
    EXPECT_EQ(rotation.status, RotationStatus::kOk);
    EXPECT_NEAR(rotation.pole_ra, 3, 1e-12);
    EXPECT_NEAR(rotation.pole_dec, -1, 1e-12);
    EXPECT_NEAR(rotation.prime_meridian, 9 - 2 * days + 1e-6 * days * days, 1e-9);
    EXPECT_EQ(rotation.radii, (std::array{3., 2.5, 2.}));
    EXPECT_TRUE(rotation.retrograde);
    // System 2 reads W2, whose rate is 3, not W with its -2.
    EXPECT_EQ(planet_rotation_rate(11, 2), 3);
}

TEST(RotationModel, ReportsMalformedTerms) {
    const std::pair<const char*, RotationStatus> cases[] = {
        {"+2tanK1", RotationStatus::kUnknownFunction},
        {"+", RotationStatus::kUnknownFunction},
        {"+2sinK2", RotationStatus::kUndefinedArgument},
        {"+2sinK99999999999", RotationStatus::kUndefinedArgument},
        {"+2sin2X1", RotationStatus::kWrongLetter},
        {"+2s", RotationStatus::kWrongLetter},
        {"+2cos0K1", RotationStatus::kZeroMultiplier},
    };
    for (const auto& [term, status] : cases) {
        load_models(std::string("Planet: K\nK1=1+1d\nObj: 4\na0=5") + term + "\nEND\n");
        const PlanetRotation rotation = planet_rotation_model(kMars, 0, kJ2000);
        EXPECT_EQ(rotation.status, status) << term;
        // The constant before the bad term is kept, so a caller still gets a usable number along
        // with the status.
        EXPECT_EQ(rotation.pole_ra, 5) << term;
    }
}

TEST(RotationModel, MissingModelGivesStandInsUntilAFileHasIt) {
    load_models("END\nObj: 4\nW=1+1d\n");
    EXPECT_EQ(planet_orientation_matrix(kMars, 0, kJ2000).status, RotationStatus::kNotFound);
    EXPECT_EQ(planet_rotation_model(kMars, 0, kJ2000).pole_dec, 80);

    release_rotation_models();
    EXPECT_EQ(planet_orientation_matrix(kMars, 0, kJ2000).status, RotationStatus::kOk);

    ASSERT_EQ(std::remove("cospar.txt"), 0);
    EXPECT_FALSE(load_rotation_model_file("cospar.txt"));
    EXPECT_EQ(planet_rotation_rate(kEarth, 0), 0);
}

}  // namespace
}  // namespace zelvanor
