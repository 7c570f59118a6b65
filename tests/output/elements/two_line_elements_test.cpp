/*
 * Checks the writing of two-line element sets from a record and from a state vector. The first
 * tests compare the text with known columns and encodings; the last fits a set to a low orbit and
 * lets an independent SGP4 in a Python child process say where that set puts the satellite.
 * Records hold radians and minutes, while the text holds degrees and revolutions per day.
 */
#include "output/elements/two_line_elements.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include "lib/frames/ecliptic.h"
#include "lib/support/child_process.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(TwoLineElements, ReproducesAPublishedSet) {
    // Vallado et al. 2006, AIAA 2006-6753, test case 00005.
    constexpr double kRevolution = kTwoPi / kMinutesPerDay;
    // A node of -11.2758 degrees is written as 348.7242. The last digit of a line is its checksum,
    // so "4753" is element set 475 with checksum 3.
    const TleRecord record{.epoch = 2451722.5 + 0.78495062,
                           .ndot_term = 0.00000023 * kRevolution / kMinutesPerDay,
                           .bstar = 0.28098e-4,
                           .inclination = 34.2682 * kRadiansPerDegree,
                           .ascending_node = -11.2758 * kRadiansPerDegree,
                           .eccentricity = 0.1859667,
                           .arg_perigee = 331.7664 * kRadiansPerDegree,
                           .mean_anomaly = 19.3264 * kRadiansPerDegree,
                           .mean_motion = 10.82419157 * kRevolution,
                           .norad_number = 5,
                           .element_set_number = 475,
                           .revolution_number = 41366,
                           .intl_designator = "58002B"};
    // The published set pads its angles with blanks where we write zeros.
    EXPECT_EQ(write_tle(record),
              "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\r\n"
              "2 00005 034.2682 348.7242 1859667 331.7664 019.3264 10.82419157413667\r\n");
}

TEST(TwoLineElements, EncodesLargeNumbersExponentsAndStates) {
    const std::pair<int, const char*> numbers[] = {{99999, "99999"},  {100000, "A0000"},
                                                   {180000, "J0000"}, {339999, "Z9999"},
                                                   {340000, "0000A"}, {906309664, "000A0"}};
    for (const auto& [number, text] : numbers)
        EXPECT_EQ(write_tle({.norad_number = number}).substr(2, 5), text);
    // The mantissa has five digits after an implied point, so 0.999999 rounds up to 1 and must
    // become .10000 with exponent +1.
    const std::pair<double, const char*> values[] = {
        {0.000123, " 12300-3"}, {-0.5, "-50000-0"}, {0.999999, " 10000+1"}};
    for (const auto& [value, text] : values)
        EXPECT_EQ(format_tle_exponent_field(value), text);
    // A state is written in base 36: -71 is -(1 * 36 + 35), or "-1Z". The last component is scaled
    // by 10000, so 0.5 becomes 5000, or "3UW".
    const std::string state =
        write_tle({.inclination = -71, .mean_motion = 0.5, .ephemeris_type = kStateVectorType});
    EXPECT_EQ(state.size(), 142U);
    EXPECT_EQ(state.substr(18, 45), "56000.00000000 -0000001Z +00000000 +00000000H");
    EXPECT_EQ(state.substr(71 + 53, 10), "+000003UW ");
}

/// Where Debian's python3-sgp4 puts a set at a UTC date, in km.
Vec3 sgp4_position(const std::string& tle, double jd_utc) {
    const char* script =
        "import sys, sgp4.api, sgp4.io\n"
        "lines = sys.stdin.read().splitlines()\n"
        "sgp4.io.verify_checksum(*lines)\n"
        "print(*sgp4.api.Satrec.twoline2rv(*lines).sgp4(float(sys.argv[1]), 0)[1])";
    const std::string output = run_child_process({system_python(), "-c", script, format_text("%.9f", jd_utc)},
                                                 {.input = tle, .capture_output = true})
                                   .value()
                                   .output;
    std::string_view numbers = output;
    // Braces fix the order of evaluation from left to right, which matters because each call takes
    // its number off the front of the view.
    return {take_double(numbers).value(), take_double(numbers).value(), take_double(numbers).value()};
}

TEST(TwoLineElements, Sgp4PutsALowOrbitWhereItWas) {
    constexpr double kJdTt = 2460900.3;
    constexpr double kAuPerDay = kSecondsPerDay / kKmPerAu;
    double km[3] = {4000, -3000, 4800};
    // Built before `eraRxp` overwrites `km` with the position in the frame of date.
    const StateVector state{equatorial_to_ecliptic_j2000(Vec3{km[0], km[1], km[2]} / kKmPerAu),
                            equatorial_to_ecliptic_j2000(Vec3{4.6, 6.05, 0.1} * kAuPerDay)};
    double precession[3][3];
    eraPmat76(kJdTt, 0, precession);
    eraRxp(precession, km, km);
    // SGP4 works in UTC, which is 69.184 s behind TT here: 32.184 s and 37 leap seconds.
    const Vec3 found =
        sgp4_position(state_to_tle_text(state, kJdTt).value(), kJdTt - 69.184 / kSecondsPerDay);
    EXPECT_LT(vec3_length(found - Vec3{km[0], km[1], km[2]}), 30);

    // At 1.5 times the speed, about 11.4 km/s, the orbit is no longer bound; at a quarter of the
    // distance it lies wholly inside the Earth.
    EXPECT_FALSE(state_to_tle_text({state.position, state.velocity * 1.5}, kJdTt));
    EXPECT_FALSE(state_to_tle_text({state.position / 4, state.velocity}, kJdTt));
}

}  // namespace
}  // namespace zelvanor
