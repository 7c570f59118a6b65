/*
 * Checks the printed block of orbital elements line by line, together with the distance and size
 * texts. Sample elements are formatted in a chosen style, trailing blanks are trimmed, and the
 * lines are compared with literal text or with values computed from the angles. The orbits range
 * from an asteroid and a hyperbolic comet to an Earth satellite and a nearly parabolic case, as
 * each changes which lines and units appear.
 */
#include "output/elements/element_block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output/elements/size_estimate.h"
#include "tests/output/elements/sample_orbit.h"

namespace zelvanor {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// Trimming lets the expected texts leave out the padding at the ends of lines; blanks inside a
// line still count.
std::vector<std::string> trimmed_block(const ElementsRecord& elements, const ElementBlockStyle& style) {
    std::vector<std::string> lines = format_element_block(elements, "Name", style);
    for (std::string& line : lines)
        line = std::string(trim_trailing_blanks(line));
    return lines;
}

// P and Q below are from the textbook formulas in the three angles, turned by the obliquity.
TEST(ElementBlock, LaysOutAnAsteroid) {
    // The last argument is the number of days from perihelion to the epoch: 2460200.5 less
    // 57.365987 gives the JD 2460143.13401 printed below.
    ElementsRecord elements =
        sample_elements(2.550720755, 0.07850011, 10.588581, 151.621381, 80.301121, 57.365987);
    elements.abs_mag = 17.8;
    elements.slope_param = 0.15;
    EXPECT_THAT(trimmed_block(elements, {}),
                ElementsAre("Name", "   Perihelion 2023 Jul 17.63401 TT = 15:12:58 (JD 2460143.13401)",
                            "Epoch 2023 Sep 13.0 TT = JDT 2460200.5",
                            "M  12.27741968        (2000.0)            P               Q",
                            "n   0.21401914     Peri.  151.62138     -0.60874910     +0.77240974",
                            "a   2.76800983     Node    80.30112     -0.75821316     -0.49921030",
                            "e   0.0785001      Incl.   10.58858     -0.23353226     -0.39264775",
                            "P   4.60523        H   17.80    G   0.15   q 2.55072075  Q 2.98529890"));
}

TEST(ElementBlock, LaysOutAHyperbolicCometTheSameInBothSignConventions) {
    const ElementsRecord given =
        sample_elements(0.851234505, 1.01230001, 120.250001, 12.345601, 250.500001, -19.750001);
    // Going through position and velocity and back makes the code under test see the elements as
    // osculating_elements delivers them for a hyperbola, not as they were given.
    ElementsRecord elements =
        osculating_elements(elements_to_state_at_time(given, kSampleEpoch), kSampleEpoch, kSolarGm);
    elements.abs_mag = 11.5;
    elements.slope_param = 4;
    // In place of the mean motion and a, this layout shows q and z. The latter is (1 - e) / q,
    // here -0.01230001 / 0.851234505 = -0.01444961.
    EXPECT_THAT(trimmed_block(elements, {.nuclear_magnitudes = true}),
                ElementsAre("Name", "   Perihelion 2023 Oct 2.75000 TT = 18:00:00 (JD 2460220.25000)",
                            "Epoch 2023 Sep 13.0 TT = JDT 2460200.5",
                            "q   0.85123450      (2000.0)            P               Q",
                            "M(N) 11.5  K  4.0  Peri.   12.34560     -0.42762054     -0.39252649",
                            "z  -0.0144496140   Node   250.50000     -0.88533715     -0.00003602",
                            "e   1.0123000      Incl.  120.25000     -0.18253436     +0.91974069"));
    // The parabolic style prints e as 1.0 whatever its stored value, and without the vectors the
    // line ends at the inclination.
    EXPECT_THAT(trimmed_block(elements, {.precision = 0, .with_vectors = false, .parabolic = true}).back(),
                "e   1.0            Incl.  120.");
}

TEST(ElementBlock, LeavesTheVectorsOfEquatorialElementsAsTheyAre) {
    const std::vector<std::string> lines = trimmed_block(earth_satellite(), {.ecliptic = false});
    // In the equatorial frame the z component of P is sin(argument of perigee) * sin(inclination),
    // about 0.392. Turning the vector by the obliquity would change it.
    const double pz = std::sin(30 * kRadiansPerDegree) * std::sin(51.6 * kRadiansPerDegree);
    EXPECT_THAT(lines[1], StartsWith("   Perigee 2023 Sep 12.99000 TT"));
    EXPECT_NEAR(text_to_double(slice(lines[6], 40)), pz, 1e-8);
    // A period of about 98.6 minutes is 0.068 day. The dot in the pattern lets the last decimal of
    // the minutes vary.
    EXPECT_THAT(lines[7], testing::ContainsRegex("^P  98.61.m/0.068d    q 7000.0+km  Q 7141.41414km"));
}

TEST(ElementBlock, ChoosesTheUnitOfADistanceBySize) {
    const struct {
        int precision;
        double au;
        const char* text;
    } cases[] = {{5, 2.768009876, "   2.76800987"},
                 {5, -69.2061234567, "-  69.2061234"},
                 {1, 123456.7, " 123456"},
                 {5, 384400.1239 / kKmPerAu, "384400.123km"},
                 {15, 0.5, "   0.500000000000000000"},
                 {5, 1e6, " <HUGE>"},
                 {5, std::nan(""), " <HUGE>"}};
    for (const auto& c : cases)
        EXPECT_EQ(format_element_distance(c.precision, c.au), c.text);
}

TEST(ElementBlock, DropsWhatAnOrbitDoesNotHave) {
    // With q = 1 and e = 1 - 1e-7 the semimajor axis is 1e7 AU, so the period of some 3e10 years
    // overflows its field and Q is too large to print.
    ElementsRecord elements = sample_elements(1, 1 - 1e-7, 10, 20, 30, 0);
    elements.perih_time = 0;
    elements.epoch = 2460314.623456;
    const std::vector<std::string> lines = trimmed_block(elements, {});
    EXPECT_EQ(lines[1], "Epoch 2024 Jan  5.123456 TT = JDT 2460314.623456");
    EXPECT_EQ(lines.back(), "P!!!!!!!    q 1.00000000  Q <HUGE>");
}

TEST(SizeEstimate, GivesRoundNumbersInAFittingUnit) {
    EXPECT_EQ(size_estimate_text(4), "Size is probably 400 to 1000 km");
    EXPECT_THAT(size_estimate_text(15), EndsWith(" 2 to 5 km"));
    // Five magnitudes are a factor of ten in size. H 35 is therefore a thousand times smaller than
    // H 20, and 270 to 600 metres become 26 to 60 centimetres.
    EXPECT_THAT(size_estimate_text(20), EndsWith(" 270 to 600 meters"));
    EXPECT_THAT(size_estimate_text(35), EndsWith(" 26 to 60 cm"));
    EXPECT_THAT(size_estimate_text(-1e9), EndsWith(" km"));
}

}  // namespace
}  // namespace zelvanor
