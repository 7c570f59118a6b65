/*
 * Checks how an orbit typed as text is turned into an epoch and a state about the Sun in ecliptic
 * J2000 coordinates, in AU and days. The text starts with the epoch, followed by six numbers or by
 * named elements, and then by options for units, frame, centre or time scale. Texts that fix no
 * usable orbit must give an empty result instead of a state.
 */
#include "engine/initial/state_text.h"

#include <gtest/gtest.h>

#include "lib/frames/ecliptic.h"
#include "tests/harness/simulated_observations.h"

namespace zelvanor {
namespace {

constexpr double kEpoch = 2458849.5;  // 2020 January 1

TEST(StateText, ReadsVectorsAndElementsInAnyUnitsAndFrame) {
    const StateVector earth = get_body_position_velocity(kEpoch, kEarth);
    // Turns km/s into AU per day.
    const double km_per_second = kSecondsPerDay / kKmPerAu;
    // The parabola shows how a state follows from elements: at perihelion, 2 AU from the Sun, its
    // speed is k * sqrt(2 / 2), just kGaussK, and the angles of 90 degrees turn the position to +y
    // and the motion to +z.
    const struct {
        const char* text;
        StateVector state;
        // Used for position and velocity alike; the B1950 case needs a looser one because its
        // expected vector has only eight decimals.
        double tolerance = 1e-12;
    } cases[] = {
        {"2020 Jan 1,1 2 3 0.01 0.02 0.03", {{1, 2, 3}, {0.01, 0.02, 0.03}}},
        {"2458849.5,0,1,0,0.01,0,0,eq", {{0, kCosObliquityJ2000, -kSinObliquityJ2000}, {0.01, 0, 0}}},
        {"2020 Jan 1,149597870700,0,0,0,1000,0,m,s", {{1, 0, 0}, {0, km_per_second, 0}}},
        {"2020 Jan 1,42164,0,0,0,3,0,km,sec,geo",
         earth + StateVector{{42164 / kKmPerAu, 0, 0}, {0, 3 * km_per_second, 0}}},
        {"2020 Jan 1,a=1,M=90", {{0, 1, 0}, {-kGaussK, 0, 0}}, 1e-10},
        {"2020 Jan 1,q=2,e=1,i=90,Om=90,om=0,Tp=2020 Jan 1", {{0, 2, 0}, {0, 0, kGaussK}}},
        // The equinox of B1950 on the J2000 equator (Standish 1982, A&A 115, 20).
        {"2020 Jan 1,1,0,0,0,0,1e-9,eq,ep=1950",
         {equatorial_to_ecliptic_j2000(Vec3{0.99992571, 0.01117894, 0.00485900}), {}},
         1e-6},
    };
    for (const auto& c : cases) {
        const std::optional<GivenOrbit> given = parse_state_text(c.text);
        ASSERT_TRUE(given) << c.text;
        EXPECT_EQ(given->epoch, kEpoch) << c.text;
        EXPECT_LT(vec3_length(position_of(given->orbit) - c.state.position), c.tolerance) << c.text;
        EXPECT_LT(vec3_length(velocity_of(given->orbit) - c.state.velocity), c.tolerance) << c.text;
    }
}

TEST(StateText, ReadsTimeScaleMagnitudeAndNonGravitationalTerms) {
    // A2 stands before A1 in the text, yet each must reach its own slot, A1 in 6 and A2 in 7.
    const GivenOrbit given = parse_state_text("2020 Jan 1,a=2,Utc,H=12.5,A2=3e-9,A1=1e-8").value();
    // In 2020 terrestrial time was ahead of UTC by 37 + 32.184 = 69.184 seconds.
    EXPECT_NEAR((given.epoch - kEpoch) * kSecondsPerDay, 69.184, 1e-3);
    EXPECT_EQ(given.absolute_magnitude, 12.5);
    EXPECT_EQ(given.force_model, kInverseSquareA1A2);
    EXPECT_EQ(given.orbit[6], 1e-8);
    EXPECT_EQ(given.orbit[7], 3e-9);
}

TEST(StateText, RefusesWhatDescribesNoOrbit) {
    // Among these are a position without a velocity, an eccentricity without a size, a hyperbola
    // with a positive semi-major axis, values that overflow, and fields of 200 digits.
    for (const std::string& text : std::vector<std::string>{
             "", "2020 Jan 1", ",a=2", "gibberish,a=2", "2020 Jan 1,1,2,3", "2020 Jan 1,e=0.1",
             "2020 Jan 1,a=2,e=1.5", "2020 Jan 1,0,0,0,0,0,0", "2020 Jan 1,q=1e308,e=1e308", "jd 1e12,a=2",
             "2020 Jan 1,a=2,Tp=" + std::string(200, '1'), std::string(200, '2') + ",a=2"})
        EXPECT_FALSE(parse_state_text(text)) << text;
}

}  // namespace
}  // namespace zelvanor
