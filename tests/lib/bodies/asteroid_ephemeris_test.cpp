/*
 * Checks how asteroid positions are looked up in a table of orbital elements. Most tests write a
 * tiny table, or a faulty one, to the scratch directory, drop what was loaded before and then ask
 * for positions whose values follow from the elements by hand. Others cover the conversion of the
 * text form and the table of masses. The lookups are made directly and through the planet cache,
 * where asteroids are numbered from kFirstAsteroidBody.
 */
#include "lib/bodies/asteroid_ephemeris.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "lib/bodies/planet_cache.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/settings.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;

/// Two asteroids in two chunks, each at its perihelion on the y axis. The last record is damaged.
void write_subset_file(const AsteroidFileLayout& trailer = {kJ2000, 2, 2}) {
    // The records run through both asteroids of the first chunk, then both of the second. The
    // first two numbers are the semimajor axis and the eccentricity, so the perihelion distances
    // are 2 * (1 - 0.1) = 1.8, 3 * (1 - 0.2) = 2.4 and 4 * (1 - 0.5) = 2. An eccentricity of 1.5
    // makes the last one unusable.
    const double records[4][6] = {{2, 0.1, 0.3, 0, kHalfPi, 0},
                                  {3, 0.2, 0, kHalfPi, 0, 0},
                                  {4, 0.5, 0.3, 0, kHalfPi, 0},
                                  {3, 1.5, 0, 0, 0, 0}};
    std::string bytes(reinterpret_cast<const char*>(records), sizeof records);
    bytes.append(reinterpret_cast<const char*>(&trailer), sizeof trailer);
    // Drops the table of an earlier call, so that the next lookup reads the file written here.
    release_asteroid_ephemeris();
    write_test_file("bc405sub.dat", bytes);
}

TEST(AsteroidEphemeris, UsesTheNearestChunk) {
    write_subset_file();
    const StateVector state = asteroid_position(0, kJ2000).value();
    // At perihelion the squared speed is GM * (1 + e) / q, here with e = 0.1 and q = 1.8.
    const double speed = std::sqrt(kSolarGm * 1.1 / 1.8);
    EXPECT_LT(vec3_length(state.position - Vec3{0, 1.8, 0}), 1e-12);
    EXPECT_LT(vec3_length(state.velocity - speed * Vec3{-std::cos(0.3), 0, std::sin(0.3)}), 1e-14);
    EXPECT_LT(vec3_length(get_cached_planet_position(kFirstAsteroidBody + 1, kJ2000) - Vec3{0, 2.4, 0}),
              1e-12);
    EXPECT_EQ(get_cached_planet_velocity(kFirstAsteroidBody, kJ2000), state.velocity);

    // Each orbit comes back to its perihelion after a whole period, outside the file as well.
    const auto period = [](double a) { return kTwoPi * a * std::sqrt(a) / kGaussK; };
    EXPECT_NEAR(asteroid_position(0, kJ2000 - period(2))->position.y, 1.8, 1e-9);
    EXPECT_NEAR(asteroid_position(0, kJ2000 + 40 + period(4))->position.y, 2.0, 1e-9);
    // The chunks are 40 days apart, so the choice changes at day 20: the distance is still close
    // to 1.8 just before it and at least 2 just after.
    EXPECT_LT(vec3_length(asteroid_position(0, kJ2000 + 19.9)->position), 1.9);
    EXPECT_GT(vec3_length(asteroid_position(0, kJ2000 + 20.1)->position), 1.9);
}

TEST(AsteroidEphemeris, AMissingOrDamagedRecordFailsEveryTime) {
    write_subset_file();
    // The second round would catch a failed lookup that had left an answer in the cache.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(find_cached_planet_position(kFirstAsteroidBody + 1, kJ2000 + 40));
        EXPECT_FALSE(find_cached_planet_position(kFirstAsteroidBody + 2, kJ2000));
    }
}

TEST(AsteroidEphemeris, AnAbsurdAngleCountsAsDamage) {
    write_test_file("bc405sub.dat",
                    read_test_file(source_file("fuzz/seeds/asteroid_table/huge_mean_anomaly.bin")));
    release_asteroid_ephemeris();
    ASSERT_TRUE(open_asteroid_ephemeris());
    EXPECT_FALSE(asteroid_position(0, kJ2000));
}

TEST(AsteroidEphemeris, AnUnsoundFileCountsAsNoneAndIsReportedOnce) {
    write_test_file("bc405.dat", "cut short");
    write_test_file("asteroid_ephemeris.txt", "2.7\n0.08\n");
    // The layouts have to agree with the four records written. The product of -2 and -2 is 4 as
    // well, so the signs need a check of their own.
    for (const AsteroidFileLayout& trailer :
         {AsteroidFileLayout{kJ2000, 2, 3}, {kJ2000, 301, 1}, {kJ2000, -2, -2}, {NAN, 2, 2}}) {
        write_subset_file(trailer);
        shown_messages().clear();
        EXPECT_FALSE(open_asteroid_ephemeris());
        EXPECT_FALSE(asteroid_position(0, kJ2000));
        EXPECT_THAT(shown_messages(), ElementsAre(get_text(2021)));
    }
}

TEST(AsteroidEphemeris, ConvertsTheTextFormOnce) {
    std::string text = "2\n0.1\n";
    // One number stands on each line: six elements for 300 asteroids in 3654 chunks. The two lines
    // above count towards the total, and the empty lines that fill the rest read as 0.
    text.resize(text.size() + 300 * 3654 * 6 - 2, '\n');
    write_test_file("elements.txt", text);
    set_setting("BC405_FILENAME", "elements.txt");
    ASSERT_TRUE(open_asteroid_ephemeris());

    // With the text gone and the table released, the answer can only come from the converted file.
    // All angles are 0, which puts the perihelion on the x axis.
    release_asteroid_ephemeris();
    std::remove("elements.txt");
    EXPECT_NEAR(asteroid_position(0, 2378495.0).value().position.x, 1.8, 1e-12);
}

TEST(AsteroidEphemeris, ShippedMassesCanBeLookedUpAndChanged) {
    ASSERT_EQ(asteroid_masses().size(), 4U);
    EXPECT_EQ(asteroid_masses()[3].name, "Vesta");
    EXPECT_NEAR(*asteroid_mass_by_number(1), 4.7e-10, 0.05e-10);  // DE405
    *asteroid_mass_by_number(4) = 2e-10;
    // The pointer leads into the table itself, so the new mass shows here too.
    EXPECT_EQ(asteroid_masses()[3].mass, 2e-10);
    EXPECT_EQ(asteroid_mass_by_number(5), nullptr);
}

}  // namespace
}  // namespace zelvanor
