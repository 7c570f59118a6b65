#include "output/ephemeris/sky_model.h"

#include <gtest/gtest.h>

#include "lib/support/constants.h"
#include "output/ephemeris/sky_image.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

/// The zenith of a mountain observatory, halfway through the solar cycle, with a full Moon.
SkyBrightnessData zenith_sky(double sun_altitude, double moon_altitude) {
    const double sun = (90 - sun_altitude) * kRadiansPerDegree;
    const double moon = (90 - moon_altitude) * kRadiansPerDegree;
    SkyBrightnessData sky{.moon_zenith_dist = moon,
                          .sun_zenith_dist = sun,
                          .moon_elongation = kPi,
                          .height = 2000,
                          .latitude = 0.56,
                          .temperature = 20,
                          .humidity = 20,
                          .year = 1994.75,
                          .month = 3,
                          .moon_distance = moon,
                          .sun_distance = sun};
    sky_model_extinction(sky);
    sky_model_brightness(sky);
    sky_model_airmass_variant(sky);
    return sky;
}

TEST(SkyModel, GivesTheBrightnessThatObserversMeasure) {
    const auto v_magnitude = [](const SkyBrightnessData& sky) {
        return sky_brightness_to_magnitude(sky.brightness[kBandV]);
    };
    // Patat 2008 for the dark sky; Krisciunas & Schaefer 1991 for moonlight.
    EXPECT_NEAR(v_magnitude(zenith_sky(-60, -30)), 21.6, 0.3);
    EXPECT_NEAR(v_magnitude(zenith_sky(-60, 45)), 18.3, 0.6);
    EXPECT_NEAR(v_magnitude(zenith_sky(30, -30)), 4.4, 0.5);
    EXPECT_NEAR(sky_model_limiting_magnitude(zenith_sky(-60, -30)), 6.3, 0.4);
    for (double altitude = -18; altitude < 0; ++altitude)
        EXPECT_GT(v_magnitude(zenith_sky(altitude, -30)), v_magnitude(zenith_sky(altitude + 1, -30)));
}

TEST(SkyModel, AerosolsThickenInTheLocalSummer) {
    // Schaefer (1998), evaluated by hand for 2000 m, 20 C and 20 % humidity; the month runs from 1.0.
    const struct {
        double month, latitude_degrees, k_v;
    } cases[] = {{7, 32, 0.18008}, {1, 32, 0.15159}, {7, -32, 0.15159}, {10, 32, 0.15495}};
    for (const auto& c : cases) {
        SkyBrightnessData sky{.height = 2000,
                              .latitude = c.latitude_degrees * kRadiansPerDegree,
                              .temperature = 20,
                              .humidity = 20,
                              .month = c.month};
        sky_model_extinction(sky);
        EXPECT_NEAR(sky.k[kBandV], c.k_v, 1e-5) << c.month << ' ' << c.latitude_degrees;
    }
}

TEST(SkyImage, InterpolatesAcrossZeroHoursAndRefusesADamagedFile) {
    EXPECT_EQ(get_sky_image_value(10, 10), 0);
    const std::string image = "P5\n4 2\n255\n\x0A\x14\x1E\x28\x32\x3C\x46\x50";
    write_test_file("bright2.pgm", image);
    release_sky_image();
    const struct {
        double ra, dec, value;
    } cases[] = {{315, 45, 10}, {45, -45, 80}, {0, 90, 25}, {360, 90, 25}, {180, 0, 45}, {135, -90, 70}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(get_sky_image_value(c.ra, c.dec), c.value) << c.ra << ' ' << c.dec;

    write_test_file("bright.pgm", image.substr(0, image.size() - 1));
    release_sky_image();
    EXPECT_EQ(get_sky_image_value(315, 45), 0);
    EXPECT_EQ(get_sky_image_value(45, 45), 0);
    EXPECT_EQ(shown_messages().size(), 1U);
}

}  // namespace
}  // namespace zelvanor
