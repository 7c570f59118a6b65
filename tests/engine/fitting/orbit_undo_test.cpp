/*
 * Exercises the undo stack for orbits, whose entries hold the force model and the perturbers along
 * with the epoch and the orbit. Discarding drops the newest entry and leaves the current state
 * alone, while restoring pops an entry into the caller's variables and the globals.
 */
#include "engine/fitting/orbit_undo.h"

#include <gtest/gtest.h>

#include "engine/fitting/uncertainty.h"

namespace zelvanor {
namespace {

TEST(OrbitUndo, BringsBackTheModelWithTheOrbitAndDropsTheSigmas) {
    const OrbitVector comet = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    set_force_model(kCometA1A2A3);
    perturber_mask = kPlanetsAndMoon;
    save_orbit_for_undo(100, comet);
    set_force_model(kGravityOnly);
    perturber_mask = 0;
    save_orbit_for_undo(200, {});
    sigma_availability = kCovarianceSigmas;

    EXPECT_TRUE(discard_orbit_from_undo());
    EXPECT_EQ(sigma_availability, kCovarianceSigmas);

    double epoch = 0;
    OrbitVector orbit{};
    // The second round finds the stack empty: it returns false and must leave the epoch and the
    // orbit as the first round set them.
    for (const bool had_entry : {true, false}) {
        EXPECT_EQ(restore_orbit_from_undo(epoch, orbit), had_entry);
        EXPECT_EQ(epoch, 100);
        EXPECT_EQ(orbit, comet);
    }
    EXPECT_EQ(force_model, kCometA1A2A3);
    EXPECT_EQ(n_orbit_params, 9);
    EXPECT_EQ(perturber_mask, kPlanetsAndMoon);
    // The sigmas described the orbit that was replaced, so they can't stay valid after a restore.
    EXPECT_EQ(sigma_availability, kNoSigmas);
}

}  // namespace
}  // namespace zelvanor
