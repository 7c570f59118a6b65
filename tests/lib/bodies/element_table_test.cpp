/*
 * Checks states computed from orbital elements, either read from a text table named after the
 * object or given directly. The table tests write eph_probe.txt and ask for the object "probe",
 * whose circular orbits make the distance from the Sun tell which row was used. The other tests
 * give elements about the Earth and about the barycentre and check the frame and the origin of the
 * result.
 */
#include "lib/bodies/element_table.h"

#include <gtest/gtest.h>

#include "lib/bodies/planet_cache.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// The bars mark the columns, so the rows below have to line up with them.
const std::string kTemplate = "Name        |Te      |Tp      |q  |e |i |om|Om\n";

TEST(ElementTable, UsesTheSetNearestInTime) {
    write_test_file("eph_probe.txt", kTemplate +
                                         "probe        20000101 20000101   1  0  0  0  0\n"
                                         "\n"
                                         "probe        20000111 20000101   2  0  0  0  0\n"
                                         "probe        20000121 20000101   3  0  0  0  0\n");
    // The rows hold for days 0, 10 and 20, so the choice changes at days 5 and 15. Day 5 itself is
    // a tie, which goes to the later row. Times far outside the table use its first or last row.
    const std::pair<double, double> cases[] = {{-900, 1}, {4.9, 1}, {5, 2}, {14.9, 2}, {15.1, 3}, {900, 3}};
    for (const auto& [day, radius] : cases) {
        const std::optional<StateVector> state = state_from_eph_file("probe", 2451544.5 + day);
        ASSERT_TRUE(state) << day;
        EXPECT_NEAR(vec3_length(state->position), radius, 1e-14) << day;
    }
}

TEST(ElementTable, UnusableTablesGiveNothing) {
    EXPECT_FALSE(state_from_eph_file("absent", kJ2000));
    EXPECT_FALSE(state_from_eph_file("absent", kJ2000 + 1));
    // Two failed lookups of the same name give one message.
    EXPECT_EQ(shown_messages().size(), 1U);
    for (const std::string& text : {std::string(), kTemplate, kTemplate + "probe        20000101\n",
                                    std::string("Name|q \nprobe 1\n")}) {
        write_test_file("eph_probe.txt", text);
        EXPECT_FALSE(state_from_eph_file("probe", kJ2000)) << text;
    }
}

TEST(ElementTable, GeocentricElementsAreEquatorial) {
    ElementsRecord geostationary;
    geostationary.q = 42164.17 / kKmPerAu;
    geostationary.perih_time = kJ2000;
    geostationary.central_obj = kEarth;
    // A quarter of a sidereal day takes the satellite from the x axis to the y axis. In the
    // equatorial frame z stays 0; elements taken as ecliptic would fail here by thousands of
    // kilometres.
    const double jd = kJ2000 + 0.99726957 / 4;
    const Vec3 offset = state_from_elements(geostationary, jd).position - earth_moon_posn(jd).earth;
    EXPECT_LT(vec3_length(ecliptic_to_equatorial_j2000(offset) * kKmPerAu - Vec3{0, 42164.17, 0}), 0.1);
}

TEST(ElementTable, BarycentricElementsAreMovedToTheSun) {
    ElementsRecord circle;
    circle.q = 40;
    circle.perih_time = kJ2000;
    // A central object of -1 means the barycentre of the solar system, so the heliocentric result
    // is off from 40 on the x axis by the Sun's own offset.
    circle.central_obj = -1;
    const Vec3 offset = state_from_elements(circle, kJ2000).position - Vec3{40, 0, 0};
    EXPECT_NEAR(vec3_length(offset), 0.00767, 1e-5);  // the Sun's distance from the barycentre in DE405
}

}  // namespace
}  // namespace zelvanor
