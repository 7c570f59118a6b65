/*
 * Checks the summed pull of the asteroids by putting an object very close to one of them, where
 * that one outweighs the rest and its expected pull is simply GM over the distance squared. The
 * cases cover the screen that leaves asteroids out, the settings that choose them, the screen file
 * on disk, and what happens without usable files.
 */
#include "engine/dynamics/asteroid_perturbers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

// Indices count from 0, so asteroid number 4 has index 3.
constexpr int kVestaIndex = 3;
constexpr double kDistance = 0.01;

/// The pull on an object beside Vesta, as a fraction of what Vesta's mass should give.
double pull_beside_vesta(double jd) {
    // The object sits on the +z side, so the pull is along -z and the minus sign below makes the
    // result positive: 1 for Vesta's full pull, 0 for none.
    const Vec3 object = asteroid_position(kVestaIndex, jd)->position + Vec3{0, 0, kDistance};
    return -asteroid_perturbations(jd, object).z /
           (kSolarGm * *asteroid_mass_by_number(4) / square(kDistance));
}

TEST(AsteroidPerturbers, TheScreenNeverHidesANearAsteroid) {
    set_setting("ASTEROID_THRESH", "0.0001");
    for (const double days : {0, 19, 21, 65, 30, -10, -50, 4000, -9000})  // on, back, and jumping
        EXPECT_NEAR(pull_beside_vesta(kSampleEpoch + days), 1, 1e-4) << days;
    // At this distant point the sum must be exactly zero, not just small, so no asteroid may get
    // past the screen.
    EXPECT_EQ(asteroid_perturbations(kSampleEpoch, {0, 0, 5}), Vec3{});
}

TEST(AsteroidPerturbers, SettingsAndTheObjectsNumberChooseThem) {
    // Vesta pulls when it is listed or within the count, but not on itself, so object 4 gets 0. A
    // count of 3 stops at index 2, while 9999 takes Vesta in.
    const struct {
        const char *list, *count;
        int object;
        double pull;
    } cases[] = {
        {"1,4", "", 0, 1}, {"1,2", "", 0, 0}, {"1,4", "", 4, 0}, {"", "3", 0, 0}, {"", "9999", 0, 1}};
    for (const auto& c : cases) {
        set_setting("ASTEROID_PERT_LIST", c.list);
        set_setting("BC405_ASTEROIDS", c.count);
        current_object_number = c.object;
        EXPECT_NEAR(pull_beside_vesta(kSampleEpoch), c.pull, 1e-3) << c.list << ' ' << c.count;
    }
}

TEST(AsteroidPerturbers, AScreenFileOfAnotherEphemerisIsReplacedAndThenKept) {
    set_setting("ASTEROID_THRESH", "0.0001");
    write_test_file("bc405pre.dat", std::string(1'000'000, '\x7f'));
    EXPECT_NEAR(pull_beside_vesta(kSampleEpoch), 1, 1e-4);
    // The file is read after the release, and the last pull must then come out right with the file
    // left on disk.
    release_asteroid_perturbers();
    const std::string screen = read_test_file("bc405pre.dat");
    EXPECT_EQ(screen.size(), 6U * 4 * open_asteroid_ephemeris()->n_chunks);
    EXPECT_NE(screen.find_first_not_of('\0'), screen.npos);
    EXPECT_NEAR(pull_beside_vesta(kSampleEpoch), 1, 1e-4);
}

TEST(AsteroidPerturbers, EachOfThreeHundredPullsWithItsOwnMass) {
    const AsteroidFileLayout layout{kSampleEpoch, kMaxAsteroidPerturbers, 2};
    const auto bytes_of = [](const auto& record) {
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    };
    // Neighbouring masses differ by at least 0.25 percent, 1e-14 in 3.99e-12 at index 299, so the
    // tolerance of 0.1 percent notices a mass taken from the next asteroid.
    const auto mass_of = [](int index) { return 1e-12 * (1 + index / 100.); };
    std::string elements, masses;
    for (int chunk = 0; chunk < layout.n_chunks; ++chunk)
        for (int i = 0; i < layout.n_asteroids; ++i)
            elements += bytes_of(StoredElements{2.2 + i / 300., 0.1, 0.2, 0, 1. * i, 0.15 * chunk});
    for (int i = 0; i < layout.n_asteroids; ++i)
        append_format(masses, "%d %g\n", i + 1, mass_of(i));
    std::remove("bc405sub.dat");
    std::remove("mu1.txt");
    write_test_file("bc405sub.dat", elements + bytes_of(layout));
    write_test_file("mu1.txt", masses);

    // So close to one asteroid, an equal mass 0.01 away adds just 1e-4 of its pull.
    constexpr double kHeight = 1e-4;
    for (int i = 0; i < layout.n_asteroids; ++i) {
        const Vec3 object = asteroid_position(i, kSampleEpoch)->position + Vec3{0, 0, kHeight};
        EXPECT_NEAR(-asteroid_perturbations(kSampleEpoch, object).z * square(kHeight) / kSolarGm / mass_of(i),
                    1, 1e-3)
            << i;
    }
}

void expect_switched_off_with_one_message() {
    // The second call must also give zero, but without a second message.
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(asteroid_perturbations(kSampleEpoch, {2, 1, 0}), Vec3{});
    EXPECT_EQ(shown_messages().size(), 1U);
}

TEST(AsteroidPerturbers, GoOffWithoutAnEphemeris) {
    std::remove("bc405sub.dat");
    expect_switched_off_with_one_message();
}

TEST(AsteroidPerturbers, GoOffWhenTheScreenCannotBeWritten) {
    // A directory under the file's name cannot be opened for writing.
    mkdir("bc405pre.dat", S_IRWXU);
    expect_switched_off_with_one_message();
}

}  // namespace
}  // namespace zelvanor
