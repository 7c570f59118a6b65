/*
 * Checks the short texts for distances, motions and times that fill fixed columns. Units change
 * with size so that the width holds, and values that cannot be shown become a marker of the same
 * width.
 */
#include "lib/support/quantity_text.h"

#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/time/iso_time.h"

namespace zelvanor {
namespace {

TEST(QuantityText, DistancesKeepSevenCharacters) {
    const struct {
        double au;
        const char* text;
    } cases[] = {
        {0.5, " .50000"}, {1.5, " 1.5000"},   {384400 / kKmPerAu, " 384400"}, {120 / kMetresPerAu, "   120m"},
        {-1, " <NEG!>"},  {63241, " 1.00LY"}, {63241e6, " 1.0MLY"},           {1e200, " <HUGE>"}};
    for (const auto& c : cases)
        EXPECT_EQ(distance_to_text(c.au), c.text);
    EXPECT_EQ(distance_to_text(0.001, DistanceUnit::kAlwaysAu), " .00100");
    // Steps of 7 percent give nearly 4000 values over 116 powers of ten, so each change of unit is
    // approached from both sides.
    for (double au = 1e-16; au < 1e100; au *= 1.07)
        EXPECT_EQ(distance_to_text(au).size(), 7U) << au;
}

// Large values move to bigger units: 12000 / 60 = 200 minutes and 72000 / 3600 = 20 degrees. A
// value that rounds to zero has a space in place of its sign.
TEST(QuantityText, MotionsCarryTheirSignBehind) {
    const struct {
        double value;
        int flags;
        const char* text;
    } cases[] = {{-0.25, 0, "  .25-"},
                 {0.001, 0, "  .00 "},
                 {0.25, kMotionPrecise, " .250+"},
                 {12.34, 0, " 12.3+"},
                 {12000, 0, " 200'+"},
                 {-72000, 0, "  20d-"},
                 {4e6, 0, " Err! "},
                 {0.0042, kMotionSiPrefixes, " 4.2m+"},
                 {0, kMotionSiPrefixes, " 0.0  "}};
    for (const auto& c : cases)
        EXPECT_EQ(format_motion_value(c.value, c.flags), c.text);
}

// One arcminute per hour is 24 arcminutes per day, or 0.4 degrees. An empty or unknown unit falls
// back to a factor of 1.
TEST(QuantityText, MotionUnitsConvertFromArcminutesPerHour) {
    const struct {
        const char* setting;
        double factor;
    } cases[] = {{"\"/min", 1}, {"d/day", 0.4}, {"m\"/s", 60000 / 3600.0}, {"", 1}, {"d/x", 1}};
    for (const auto& c : cases) {
        set_setting("MOTION_UNITS", c.setting);
        EXPECT_DOUBLE_EQ(motion_unit_factor().factor, c.factor) << c.setting;
    }
    // Still uses the last case's unknown unit, so this checks the label of the fallback.
    EXPECT_EQ(motion_unit_factor().label, "'/hr");
}

TEST(QuantityText, IsoTime) {
    EXPECT_EQ(iso_time_text(2460000.5, 3), "2023-02-25T00:00:00.000Z");
}

}  // namespace
}  // namespace zelvanor
