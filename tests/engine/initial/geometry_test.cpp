/*
 * Checks the geometry behind a first orbit: real roots of polynomials, distances along a line of
 * sight to a sphere or to the edge of the Earth's shadow, and the choice of observations that form
 * one tracklet. The line-of-sight tests build an observation from a place and a direction and
 * compare the result with a distance known from simple geometry. The tracklet test marks the same
 * list of records again and again.
 */
#include <gtest/gtest.h>

#include "engine/initial/line_of_sight.h"
#include "engine/initial/polynomial_roots.h"
#include "engine/initial/tracklet.h"
#include "lib/bodies/body_numbers.h"
#include "tests/harness/sample_orbits.h"

namespace zelvanor {
namespace {

ObservationRecord looking(const Vec3& from, const Vec3& toward) {
    ObservationRecord obs;
    obs.jd = kSampleEpoch;
    obs.obs_posn = from;
    obs.vect = unit_vector(toward);
    return obs;
}

// Coefficients run from the constant term upwards: {-6, 11, -6, 1} is x^3 - 6x^2 + 11x - 6, with
// roots 1, 2 and 3.
TEST(PolynomialRoots, FindsEveryCrossingInOrder) {
    const struct {
        std::vector<double> coefficients, roots;
    } cases[] = {
        {{-6, 11, -6, 1}, {1, 2, 3}},
        {{0, -4, 0, 1}, {-2, 0, 2}},
        {{1, 0, 1}, {}},
        {{-2, 1, 0, 0}, {2}},  // zero leading coefficients
        {{5}, {}},
        {{NAN, 1, 1}, {}},
        {{-1e30, 0, 1}, {-1e15, 1e15}},  // neighbouring doubles are farther apart than the tolerance
        {{-256, 0, 0, 0, 0, 0, 0, 0, 1}, {-2, 2}},
    };
    for (const auto& c : cases) {
        const std::vector<double> roots = polynomial_real_roots(c.coefficients);
        // A wrong count has to end the test here, because the loop below indexes both lists.
        ASSERT_EQ(roots.size(), c.roots.size()) << c.coefficients[0];
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-10 * std::max(1., std::fabs(c.roots[i])));
    }
}

// From x = 1 towards the centre, a sphere of radius 0.5 is crossed at 0.5 and 1.5, and 1.5 is
// wanted. Looking away, the crossings lie at -1.5 and -0.5, so the answer is negative.
TEST(LineOfSight, TakesTheFarCrossingOfASphere) {
    const struct {
        Vec3 toward;
        double radius, distance;
    } cases[] = {
        {{-1, 0, 0}, 0.5, 1.5}, {{1, 0, 0}, 0.5, -0.5}, {{0, 1, 0}, 0.5, kNoCrossing}, {{1, 0, 0}, 2, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(distance_at_solar_range(looking({1, 0, 0}, c.toward), c.radius), c.distance, 1e-12);
}

TEST(LineOfSight, MeasuresFromTheMoonWhereItReallyIs) {
    const Vec3 earth = get_body_position_velocity(kSampleEpoch, kEarth).position;
    const Vec3 to_moon = get_body_position_velocity(kSampleEpoch, kMoon).position - earth;
    EXPECT_NEAR(distance_at_body_range(looking(earth, to_moon), 1e-4, kMoon), vec3_length(to_moon) + 1e-4,
                1e-12);
}

TEST(LineOfSight, LeavesTheUmbraAtItsRadius) {
    const Vec3 earth = get_body_position_velocity(kSampleEpoch, kEarth).position;
    const Vec3 at_moons_distance = earth + unit_vector(earth) * (384400 / kKmPerAu);
    // The umbra of a lunar eclipse is about 4600 km in radius.
    EXPECT_NEAR(earth_umbra_distance(looking(at_moons_distance, {0, 0, 1})), 4600, 50);
    // This line of sight stays 0.001 AU, about 150,000 km, above the shadow's axis, far outside
    // the umbra.
    EXPECT_EQ(earth_umbra_distance(looking(earth * 1.001 + Vec3{0, 0, 0.001}, {-earth.y, earth.x, 0})),
              kNoCrossing);
}

TEST(Tracklet, GoesByIdentifierOrElseBySpacing) {
    const struct {
        double minutes;
        const char* station;
        std::string_view ids;
    } rows[] = {{0, "G96", ""},
                {20, "G96", ""},
                {25, "703", ""},
                {40, "G96", ""},
                {200, "G96", ""},
                {300, "F51", "trkID:ab"},
                {310, "F51", "trkID:abc"},
                {900, "F51", "obsID:1 trkID:ab"},
                {950, "F51", "trkID:ab\tobsID:2"}};
    std::vector<ObservationRecord> observations;
    for (const auto& row : rows) {
        ObservationRecord& obs = observations.emplace_back();
        obs.jd = kSampleEpoch + row.minutes / kMinutesPerDay;
        std::string_view(row.station).copy(obs.mpc_code, 3);
        obs.ades_ids = row.ids;
    }
    // The calls share the records, so the second result also depends on select_tracklet clearing
    // the marks of the first.
    const auto selection_for = [&](int index) {
        select_tracklet(observations, index);
        std::string marks;
        for (const ObservationRecord& obs : observations)
            marks += obs.flags & OBS_SELECTED ? '+' : '-';
        return marks;
    };
    // The G96 rows at 0, 20 and 40 minutes belong together; the one at 200 comes 160 minutes later
    // and is left out.
    EXPECT_EQ(selection_for(1), "++-+-----");
    EXPECT_EQ(selection_for(2), "--+------");
    // An identifier outweighs time: trkID:ab at 300 minutes also takes in 900 and 950, but not
    // trkID:abc at 310.
    EXPECT_EQ(selection_for(5), "-----+-++");
}

}  // namespace
}  // namespace zelvanor
