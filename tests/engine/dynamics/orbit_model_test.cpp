/*
 * Checks the choices that surround the force model: which perturbers an object must not feel,
 * which states are refused, which planets are switched on near an object and which body its motion
 * is centred on. Results come back partly through globals such as self_exclusion, perturber_mask
 * and encountered_planets, so the order of the calls within a test matters.
 */
#include "engine/dynamics/orbit_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "lib/support/settings.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

TEST(OrbitModel, AnObjectThatIsAPerturberExcludesItselfAndNoLaterObject) {
    // Bits are numbered by body. Jupiter's 0x7820 is its own bit 5 plus bits 11 to 14 for its
    // moons, while a moon excludes just itself. The last two rows would reveal an exclusion left
    // over from the row before.
    const struct {
        const char* designation;
        int body;
        PerturberMask excluded;
        double mass;
    } cases[] = {{"     Jupiter", kJupiter, 0x7820, 0.0009545942831211786},
                 {"J003S       ", kGanymede, 0x2000, 0},
                 {"S008S       ", kIapetus, 0x80000, 0},
                 {"E001S       ", kMoon, 0x400, 0},
                 {"D4340       ", kPluto, 0x200, 0},
                 {"S007S       ", -1, 0, 0},  // Hyperion is no perturber
                 {"     K15A00B", -1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(set_self_exclusion(c.designation), c.body) << c.designation;
        EXPECT_EQ(self_exclusion.excluded_bodies, c.excluded) << c.designation;
        EXPECT_EQ(self_exclusion.self_mass_ratio, c.mass) << c.designation;
    }
    // The setting is hexadecimal and is merged with the object's own bit: 0xa | 0x400 = 0x40a.
    set_setting("EXCLUDED", "a");
    set_self_exclusion("E001S       ");
    EXPECT_EQ(self_exclusion.excluded_bodies, 0x40aU);
}

TEST(OrbitModel, UnreasonableStatesSayWhy) {
    // Flags add up. Bits 0 to 5 mark components that are not numbers: y and vz give 2 + 32 = 34.
    const struct {
        StateVector state;
        int flags;
    } cases[] = {{{{2, 0, 0}, {0, 0.01, 0}}, 0},
                 {{{0, 0, 0}, {0, 0.01, 0}}, 1024},
                 {{{2, 0, 0}, {0, 9, 0}}, 512},
                 {{{7e4, 0, 0}, {0, 0, 0}}, 2304},
                 {{{2, NAN, 0}, {0, 0, NAN}}, 34}};
    for (const auto& c : cases)
        EXPECT_EQ(unreasonable_orbit_flags(c.state), c.flags);
    all_orbits_reasonable = true;
    EXPECT_EQ(unreasonable_orbit_flags({}), 0);
}

StateVector beside(int body, double distance) {
    return get_body_position_velocity(kSampleEpoch, body) + StateVector{{0, 0, distance}, {1e-4, 0, 0}};
}

TEST(NearbyBodies, TheAutomaticChoiceFollowsTheObject) {
    base_perturber_mask = perturber_bit(kJupiter);
    perturber_mask = kAutomaticPerturbers;
    EXPECT_EQ(set_perturber_flags(beside(kEarth, 0.1).position, kSampleEpoch), kEarth);
    // Bits 3 and 10 are the Earth and Moon, bit 5 is Jupiter from the base mask. At 0.3 AU the
    // Earth and Moon drop out again, but encountered_planets still remembers them.
    EXPECT_EQ(perturber_mask, 0x429U);
    EXPECT_EQ(set_perturber_flags(beside(kEarth, 0.3).position, kSampleEpoch), kSun);
    EXPECT_EQ(perturber_mask, 0x21U);
    EXPECT_EQ(encountered_planets, 0x408U);
    for (int planet = kMercury; planet <= kPluto; ++planet)
        EXPECT_EQ(set_perturber_flags(beside(planet, 0.05).position, kSampleEpoch), planet);
}

TEST(NearbyBodies, ABodyDominatesInsideItsSphereOfInfluence) {
    // The Earth's sphere of influence reaches about 0.006 AU and Jupiter's about 0.32. The Moon
    // lies inside the Earth's, yet wins close to itself.
    const struct {
        int body;
        double distance;
        int dominant;
    } cases[] = {{kEarth, 0.005, kEarth},
                 {kEarth, 0.01, kSun},
                 {kMoon, 0.0001, kMoon},
                 {kJupiter, 0.2, kJupiter},
                 {kJupiter, 0.4, kSun}};
    for (const auto& c : cases) {
        const CenteredState centered = dominant_body(kSampleEpoch, beside(c.body, c.distance));
        EXPECT_EQ(centered.body, c.dominant) << c.body << " at " << c.distance;
        if (c.dominant != kSun) {
            EXPECT_NEAR(vec3_length(centered.state.position), c.distance, 1e-14);
        }
    }
}

}  // namespace
}  // namespace zelvanor
