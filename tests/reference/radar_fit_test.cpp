// A least-squares fit of real optical and radar astrometry, started from JPL's orbit.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/fitting/computed_positions.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/residuals.h"
#include "lib/support/settings.h"
#include "lib/time/eop_table.h"
#include "tests/harness/load_file.h"
#include "tests/reference/reference_orbits.h"

namespace zelvanor {
namespace {

// Both kinds of astrometry enter one fit of the state and A2 together; the checks then look at
// radar alone.
TEST(RadarFit, FindsTheYarkovskyDriftOfApophis) {
    SKIP_WITHOUT_REFERENCE_DATA();
    use_reference_configuration();
    load_eop_file(get_setting("EOP_FILE"));
    const RealCase apophis = find_real_case("99942_Apophis");
    // The two texts are joined before parsing, so that optical and radar records arrive in one
    // list.
    std::vector<ObservationRecord> observations = load_observation_text(
        read_test_file(apophis.path) + read_test_file(reference_file("cases/99942_Apophis/radar_80col.txt")));
    const double epoch = apophis.reference->epoch;
    OrbitVector orbit = make_orbit_vector(elements_to_state_at_time(*apophis.reference, epoch));
    perturber_mask = kPlanetsAndMoon;
    // The force model comes before the fit, because it makes orbit[6] a parameter to be solved
    // for.
    set_force_model(kYarkovskyA2);
    ASSERT_EQ(set_locs(orbit, epoch, observations), 0);

    // Each step starts from the orbit the last one left, as the equations are linear only near the
    // solution.
    for (int step = 0; step < 2; ++step)
        ASSERT_EQ(full_improvement(observations, orbit, epoch, {}, SecondEpoch::kAsGiven, epoch), kImproved);
    std::erase_if(observations, [](const ObservationRecord& obs) { return !is_radar(obs); });
    EXPECT_GT(weighted_rms_with_count(observations).n_residuals, 40);
    EXPECT_LT(weighted_rms_of_residuals(observations), 1);
    // Accepts A2 from -3.48e-14 to -2.32e-14.
    EXPECT_NEAR(orbit[6], -2.9e-14, 0.2 * 2.9e-14);  // JPL's solution 220
    std::printf("Apophis: A2 = %.3g AU/day^2, radar RMS %.2f sigmas\n", orbit[6],
                weighted_rms_of_residuals(observations));
}

}  // namespace
}  // namespace zelvanor
