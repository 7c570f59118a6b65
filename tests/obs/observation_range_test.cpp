/*
 * Checks the searches for the first, last and middle observations of an arc, and the counting of
 * oppositions. Arcs are spelled as patterns in which the date equals the index, so expected
 * positions and expected times are the same numbers.
 */
#include "obs/observation_range.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace zelvanor {
namespace {

/// One observation a day: '-' excluded, 'i' included, 'R' included and with a distance.
std::vector<ObservationRecord> arc(std::string_view pattern) {
    std::vector<ObservationRecord> observations(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        observations[i].jd = static_cast<double>(i);
        observations[i].is_included = pattern[i] != '-';
        // An excluded observation keeps a distance, so a search for real observations has to test
        // the inclusion flag as well as the distance.
        observations[i].r = pattern[i] == 'i' ? 0 : 1. + static_cast<double>(i);
    }
    return observations;
}

TEST(ObservationRange, FindsTheEndsOfTheIncludedAndTheRealObservations) {
    // With nothing included, the bounded range settles on the last index (4, 4 for five
    // observations) while the unbounded last is 0. A real range of 0, 0 is ambiguous, and only the
    // count tells "R----" (1) from "iii" (0).
    const struct {
        const char* pattern;
        int first, last, unbounded_last, real_first, real_last, real_count;
    } cases[] = {
        {"", 0, 0, 0, 0, 0, 0},      {"-----", 4, 4, 0, 0, 0, 0},   {"R----", 0, 0, 0, 0, 0, 1},
        {"----R", 4, 4, 4, 4, 4, 1}, {"-iR-Ri-", 1, 5, 5, 2, 4, 2}, {"iii", 0, 2, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::vector<ObservationRecord> observations = arc(c.pattern);
        EXPECT_EQ(get_included_range(observations).first, c.first);
        EXPECT_EQ(get_included_range(observations).last, c.last);
        EXPECT_EQ(get_included_range_unbounded(observations).last, c.unbounded_last);
        // For "-iR-Ri-" the included ends are 1 and 5, so the middle is day 3.
        EXPECT_EQ(mid_arc_time(observations), (c.first + c.last) / 2.);
        EXPECT_EQ(get_real_obs_range(observations).first, c.real_first);
        EXPECT_EQ(get_real_obs_range(observations).last, c.real_last);
        EXPECT_EQ(get_real_obs_range(observations).count, c.real_count);
        // The distance at index i is i + 1, so a last real observation at index 4 must give 5.
        EXPECT_EQ(get_real_obs_distances(observations).last, c.real_count == 0 ? 0 : c.real_last + 1);
    }
}

TEST(ObservationRange, CountsOppositionsFromTheirOpeningObservation) {
    std::vector<ObservationRecord> observations = arc("i-ii");
    for (ObservationRecord& obs : observations)
        obs.jd *= 200;
    // The included days are 0, 400 and 600. Day 400 opens a second opposition, and day 600 stays
    // in it because it is 200 days from that opening. Measured from day 0 it would have made a
    // third.
    EXPECT_EQ(count_oppositions(observations), 2);
    EXPECT_FALSE(is_last_obs_of_opposition(observations[0], observations[1]));
    EXPECT_TRUE(is_last_obs_of_opposition(observations[0], observations[2]));
}

}  // namespace
}  // namespace zelvanor
