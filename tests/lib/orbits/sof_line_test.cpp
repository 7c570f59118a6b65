/*
 * Checks the reading of orbits from fixed-width lines whose layout is given by a template line.
 * The template is cut into columns at each bar, and the data line is read at the same character
 * positions, so the two must align exactly. A line that does not yield a usable orbit gives an
 * empty optional.
 */
#include "lib/orbits/sof_line.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/support/constants.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

const std::string kTemplate =
    "Name        |Tp      .ddd|Te      |q  .ddd|e .dd|i  .d|om .d|Om .d|C |xx|H .d|Tf      |Tl      |rms "
    ".d\n";
const std::string kLine =
    "K24M00K      20000101.750 20000131   0.500  0.75  30.0  90.0 180.0  3 ?? 21.5 19990101 19990111    0.4";

TEST(SofLine, TemplateGivesPlacesAndDecimals) {
    const std::vector<SofColumn> columns = parse_sof_template("Name        |q .ddd|e     |ecc|n_u\r\n");
    ASSERT_EQ(columns.size(), 5U);
    // The first heading takes 12 characters and the bar one more, so the second column starts at
    // 13. The line ending must not become part of the last heading.
    EXPECT_EQ(columns[1].start, 13U);
    EXPECT_EQ(columns[1].decimals, 3);
    EXPECT_EQ(columns[2].decimals, 5);
    EXPECT_EQ(columns[3].code, SofColumnCode::kUnknown);
    EXPECT_EQ(columns[4].text, "n_u");
}

TEST(SofLine, ReadsElementsAndArc) {
    const std::optional<SofOrbit> orbit = parse_sof_line(kLine, kTemplate);
    ASSERT_TRUE(orbit);
    const ElementsRecord& elements = orbit->elements;
    // Day 1.75 of January 2000 is 18h, a quarter of a day after J2000, which falls at noon.
    EXPECT_EQ(elements.perih_time, kJ2000 + 0.25);
    EXPECT_EQ(elements.epoch, kJ2000 + 29.5);
    // a = q / (1 - e) = 0.5 / 0.25 = 2.
    EXPECT_DOUBLE_EQ(elements.major_axis, 2);
    EXPECT_LT(vec3_length(elements.perih_vec - Vec3{0, -std::sqrt(0.75), 0.5}), 1e-15);
    // The 3 in column C makes the Earth the central body, so the Sun's GM is some 332946 times
    // larger.
    EXPECT_NEAR(kSolarGm / elements.gm, 332946, 1);
    EXPECT_EQ(elements.abs_mag, 21.5);
    // The template has no column for this value, so 0.15 is a default.
    EXPECT_EQ(elements.slope_param, 0.15);
    EXPECT_EQ(orbit->arc.last_observation_jd - orbit->arc.first_observation_jd, 10);
    EXPECT_EQ(orbit->arc.rms, 0.4);
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // Requires exactly one replacement; otherwise a test could pass on an unchanged line.
    // Replacements keep the length so that later columns stay in place.
    EXPECT_EQ(replace_all_in_string(text, from, to), 1);
    return text;
}

TEST(SofLine, RefusesWhatIsNotAnOrbit) {
    EXPECT_FALSE(parse_sof_line(kLine, replaced(kTemplate, "Om", "Xm")));
    EXPECT_FALSE(parse_sof_line(kLine, replaced(kTemplate, "|xx|", "|x||")));
    EXPECT_FALSE(parse_sof_line(kLine, ""));
    // The cut falls inside the argument of perihelion, so the node is missing altogether.
    EXPECT_FALSE(parse_sof_line(kLine.substr(0, 58), kTemplate));
    EXPECT_FALSE(parse_sof_line(replaced(kLine, "0.500", "     "), kTemplate));
    EXPECT_FALSE(parse_sof_line(replaced(kLine, " 0.75", "-0.75"), kTemplate));
    EXPECT_FALSE(parse_sof_line(replaced(kLine, "0.500", "1e300"), kTemplate));
    EXPECT_FALSE(parse_sof_line(replaced(kLine, "20000101.750", "20009901.750"), kTemplate));
}

// Eight digits are read as year, month and day, and the fraction is added. With another count the
// date part is dropped: seven digits and ".5" leave 0.5, and nine digits leave 0. An exponent
// after the fraction is ignored.
TEST(SofLine, DateNeedsExactlyEightLeadingDigits) {
    const std::pair<const char*, double> cases[] = {
        {"20000101", 2451544.5},
        {"20000101.5e3", 2451545},
        {"15821004.25 7", 2299149.75},
        {"20000101.", 2451544.5},
        {" 20000101.5", 0.5},
        {"2000011.5", 0.5},
        {"200001011", 0},
        {".5", 0},
        {"    ", 0},
    };
    for (const auto& [text, jd] : cases)
        EXPECT_EQ(parse_sof_date(text), jd) << text;
}

}  // namespace
}  // namespace zelvanor
