/*
 * Checks how the settings ELEMENTS_FRAME and ELEMENT_EPOCH, together with the central body, select
 * the frame for output. The test state moves in the J2000 ecliptic and lies on its x axis. After
 * conversion its inclination is therefore the tilt between the two frames, and its longitude shows
 * how far the x axis has turned.
 */
#include "lib/orbits/output_frame.h"

#include <gtest/gtest.h>

#include "lib/bodies/body_numbers.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"

namespace zelvanor {
namespace {

TEST(OutputFrame, SettingsChooseTheFrameOfAnOrbitInTheEcliptic) {
    constexpr double kPrecessionPerCentury = 1.3969;  // degrees
    const struct {
        const char *frame, *epoch;
        int centre;
        const char* label;
        double incl, longitude;  // degrees; a longitude below 0 is not checked
    } cases[] = {
        {"", "", kSun, "(J2000 ecliptic)", 0, 0},
        {"0", "J2100", kEarth, "(J2000 equator)", 23.4393, 0},
        {"1", "", kEarth, "(J2000 ecliptic)", 0, 0},
        {"2", "", kSun, "(J2000 equator)", 23.4393, 0},
        {"0", "J2100", kSun, "(J2100)", 0.0131, kPrecessionPerCentury},
        {"1", "D", kSun, "(D)", 0.0065, kPrecessionPerCentury / 2},
        {"3", "", kSun, "(body frame)", 7.2517, -1},  // the Sun's tilt
        {"3", "", -1, "(body frame)", 1.5787, -1},    // the invariable plane's
        {"7", "", kSun, "(J2000 ecliptic)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + c.epoch);
        // Settings outlast a pass of the loop, so each case sets both, even to empty.
        set_setting("ELEMENTS_FRAME", c.frame);
        set_setting("ELEMENT_EPOCH", c.epoch);
        // Built anew for each case because the conversion rotates it in place. The date passed is
        // 2050, half a century after J2000, hence half the precession for epoch "D".
        StateVector state{{1, 0, 0}, {0, 0.02, 0}};
        EXPECT_EQ(convert_to_output_frame(state, year_to_jd(2050), c.centre), c.label);
        EXPECT_NEAR(osculating_elements(state, 0, kSolarGm).incl * kDegreesPerRadian, c.incl, 2e-3);
        if (c.longitude >= 0) {
            EXPECT_NEAR(std::atan2(state.position.y, state.position.x) * kDegreesPerRadian, c.longitude,
                        1e-3);
        }
    }
}

}  // namespace
}  // namespace zelvanor
