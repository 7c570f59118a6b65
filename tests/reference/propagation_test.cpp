// Our integrations against JPL's, which start from the same states. JPL has DE441 and sixteen asteroids
// where we have DE405 and at most four, and that sets the tolerances.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

using Row = std::vector<std::string>;

// The state is in AU and AU per day, in the ecliptic axes of J2000 that the integrator uses.
struct TimedState {
    double jd;
    StateVector state;
};

// Takes position and then velocity from consecutive cells, and turns them from the tables'
// equatorial axes to ecliptic ones. Cells are indexed unchecked, so the row must reach to first +
// kStateParams - 1.
StateVector state_in_columns(const Row& row, size_t first) {
    // An orbit vector has more slots than a state, so zeroing it keeps the parameters beyond the
    // state at nought.
    OrbitVector values{};
    for (size_t i = 0; i < kStateParams; ++i)
        values[i] = text_to_double(row[first + i]);
    return equatorial_to_ecliptic_j2000(state_of(values));
}

/// Heliocentric. The barycentric table gives the Sun's state after the object's.
std::vector<TimedState> jpl_states(std::string_view object) {
    // The object's state fills columns 3 to 8 and the Sun's, where there is one, 9 to 14.
    constexpr size_t kJdColumn = 2, kStateColumn = 3, kSunColumn = 9;
    std::vector<TimedState> states;
    for (const char* file : {"states_helio.csv", "states_bary.csv"})
        for (const Row& row : read_csv_rows(reference_file(std::string("reference/horizons/") + file)))
            if (row[0] == object) {
                // A heliocentric row ends before the Sun's columns, so a zero state is subtracted
                // and the row passes unchanged.
                const StateVector sun =
                    row.size() > kSunColumn ? state_in_columns(row, kSunColumn) : StateVector{};
                states.push_back({text_to_double(row[kJdColumn]), state_in_columns(row, kStateColumn) - sun});
            }
    // Heliocentric rows come first, each file in its own order, and callers take the front as the
    // starting state. An object in neither file gives an empty list.
    return states;
}

// The orbit is passed by value and integrated in this copy, so a caller can send the same starting
// orbit through again under another force model.
double miss_in_km(OrbitVector orbit, double jd, const TimedState& target) {
    EXPECT_EQ(propagate_orbit_double(orbit, jd, target.jd), kIntegrationDone);
    return vec3_length(position_of(orbit) - target.state.position) * kKmPerAu;
}

/// From the object's first row to the one nearest `days` later.
double miss_in_km(std::string_view object, double days) {
    const std::vector<TimedState> states = jpl_states(object);
    const TimedState& start = states.at(0);
    // A row seldom needs to fall exactly on the wanted day: the integration runs to the date of
    // the chosen row, so nothing is interpolated.
    const auto off_target = [&](const TimedState& row) { return std::fabs(row.jd - start.jd - days); };
    const TimedState& target =
        *std::min_element(states.begin(), states.end(),
                          [&](const auto& a, const auto& b) { return off_target(a) < off_target(b); });
    return miss_in_km(make_orbit_vector(start.state), start.jd, target);
}

class PropagationAgainstJpl : public testing::Test {
protected:
    // The mask is global. Setting it before each test takes out the asteroids that the Ceres test
    // adds.
    void SetUp() override {
        SKIP_WITHOUT_REFERENCE_DATA();
        perturber_mask = kPlanetsAndMoon;
    }
};

TEST_F(PropagationAgainstJpl, EveryMethodFollowsThePlanetsAndTheMoon) {
    // The limits grow with the time integrated: 1 km after a year, 100 km after ten, and 50 metres
    // after a month.
    const struct {
        const char* object;
        double days, km;
    } cases[] = {{"Ceres", 365, 1},    {"Pallas", 365, 1},    {"Juno", 365, 1},    {"Vesta", 365, 1},
                 {"Ceres", 3652, 100}, {"Pallas", 3652, 100}, {"Juno", 3652, 100}, {"Vesta", 3652, 100},
                 {"2024MK", 400, 2},   {"99942", 400, 2},     {"3666", 30, 0.05}};
    const struct {
        IntegrationMethod method;
        const char* encke;
    } integrators[] = {
        {kFehlberg45, "0"}, {kPrinceDormand87, "0"}, {kFehlberg45, "1"}, {kPrinceDormand87, "1"}};
    // Eleven cases under four integrators make 44 runs. The method and the setting are global, so
    // both must be in place before miss_in_km is called.
    for (const auto& integrator : integrators) {
        integration_method = integrator.method;
        set_setting("ENCKE", integrator.encke);
        std::printf("method %d, ENCKE=%s, km off:", integrator.method, integrator.encke);
        for (const auto& c : cases) {
            const double km = miss_in_km(c.object, c.days);
            // An expectation, not an assertion, so that one miss doesn't cut short the printed
            // table of the others.
            EXPECT_LT(km, c.km) << c.object << ", method " << integrator.method
                                << ", ENCKE=" << integrator.encke;
            std::printf(" %s %.0f d %.3g;", c.object, c.days, km);
        }
        std::printf("\n");
    }
}

TEST_F(PropagationAgainstJpl, CeresDeflectsAnAsteroidThatPassesIt) {
    const double without_asteroids = miss_in_km("5303", 3653);
    // Shows first that there is a deflection to find. Without it the limit below, about 2,250 km
    // for a miss of 45,000, would prove little.
    EXPECT_NEAR(without_asteroids, 45000, 2000);
    perturber_mask |= kAsteroidPerturbers;
    const double with_asteroids = miss_in_km("5303", 3653);
    EXPECT_LT(with_asteroids, without_asteroids / 20);
    std::printf("(5303) after ten years: %.0f km off without asteroids, %.0f km with them\n",
                without_asteroids, with_asteroids);
}

TEST_F(PropagationAgainstJpl, OutgassingMovesCometHalley) {
    const std::vector<TimedState> states = jpl_states("Halley");
    OrbitVector orbit = make_orbit_vector(states.front().state);
    // The baseline must be measured before the force model changes, from the same orbit that gets
    // its parameters below.
    const double without_outgassing = miss_in_km(orbit, states.front().jd, states.back());
    set_force_model(kCometA1A2);
    orbit[6] = 2.69646383822e-10;  // JPL's A1 and A2
    orbit[7] = 1.554613374174e-10;
    EXPECT_LT(miss_in_km(orbit, states.front().jd, states.back()), without_outgassing / 100);
}

/// Passing at six Earth radii magnifies the kilometre between the two ephemerides a thousandfold.
TEST_F(PropagationAgainstJpl, ApophisPassesTheEarthIn2029) {
    // Row 0 is the heading, row 1 the start and row 2 the target. Column 0 has the date, 1 to 6
    // the state, and 7 and 8 the two non-gravitational parameters.
    const std::vector<Row> rows = read_csv_rows(reference_file("reference/horizons/apophis_2029.csv"));
    OrbitVector orbit = make_orbit_vector(state_in_columns(rows.at(1), 1));
    set_force_model(kInverseSquareA1A2);
    orbit[6] = text_to_double(rows[1][7]);
    orbit[7] = text_to_double(rows[1][8]);
    const TimedState target{text_to_double(rows.at(2)[0]), state_in_columns(rows[2], 1)};
    const double km = miss_in_km(orbit, text_to_double(rows[1][0]), target);
    EXPECT_LT(km, 5000);
    std::printf("Apophis after its 2029 approach: %.0f km off\n", km);
}

}  // namespace
}  // namespace zelvanor
