#include <gtest/gtest.h>

#include "output/ephemeris/exposure.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

TEST(Exposure, MatchesAWorkedExampleAndItsInverses) {
    ScopeDetails scope{.filter = 'g',
                       .primary_diam = 50,
                       .obstruction_diam = 20,
                       .aperture = 3,
                       .fwhm = 2.5,
                       .qe = 0.8,
                       .readnoise = 10,
                       .pixel_size = 1.5,
                       .sky_brightness = 20};
    // By hand: 3220.9 electrons of signal in 12.566 pixels, each with 25.71 a second from the sky.
    const double snr = snr_for_exposure(scope, 18, 60);
    EXPECT_NEAR(snr, 20.851, 0.001);
    EXPECT_NEAR(exposure_for_snr(scope, snr, 18), 60, 1e-9);
    EXPECT_NEAR(limiting_mag_for_exposure(scope, snr, 60), 18, 1e-9);
    scope.obstruction_diam = 50;
    EXPECT_EQ(snr_for_exposure(scope, 18, 60), kNoExposureResult);
}

TEST(ScopeFile, TheShippedDefaultIsAUsableTelescope) {
    ScopeDetails scope;
    EXPECT_EQ(load_scope_json("G96", read_test_file("scope.json"), scope), ScopeSource::kDefaultSection);
    EXPECT_TRUE(setup_exposure_terms(scope));
    EXPECT_EQ(load_scope_json("G96", "{}", scope), ScopeSource::kNoConfigFound);
}

TEST(ScopeFile, BothLayoutsGiveTheSitesOwnValues) {
    const char* files[] = {
        R"({"500": {
        "Primary": 10, "QE": 0.5},
      "703": {
        "QE": 0.1
      },
      "G96": {"Primary": 35,
        "Horizon": [
          0, -2, 90, 10,
          180, 20, 270, 10
        ], 
        "MinAlt": -5, "Filter": "V"
      }})",
        "Site: G96\nPrimary: 35\nQE: 0.5\nMinAlt: -5\nFilter: V\nHorizon start\nPoint: 0, -2\nPoint: 90, 10\n"
        "Point: 180, 20\nPoint: 270, 10\nHorizon end\nSite: 703\nQE: 0.1\n"};
    for (const char* file : files) {
        ScopeDetails scope;
        EXPECT_EQ(load_scope_json("G96", file, scope), ScopeSource::kSiteSection);
        EXPECT_EQ(scope.primary_diam, 35);
        EXPECT_EQ(scope.qe, 0.5);
        EXPECT_EQ(scope.filter, 'V');
        const struct { double azimuth, horizon; } outline[] = {{135, 15}, {180, 20}, {0, -2}, {315, 4}};
        for (const auto& point : outline) {
            EXPECT_TRUE(horizon_altitude_at(point.horizon - 1, point.azimuth, scope)) << point.azimuth;
            EXPECT_FALSE(horizon_altitude_at(point.horizon + 1, point.azimuth, scope)) << point.azimuth;
        }
    }
}

}  // namespace
}  // namespace zelvanor
