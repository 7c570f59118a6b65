/*
 * Checks the reading of a two-line radar record and the delay and Doppler shift computed for it.
 * The helper places station and object for a chosen time and attaches fixed text, so the computed
 * values follow the time while the observed ones stay the same.
 */
#include "obs/radar_details.h"

#include <gmock/gmock.h>

#include "lib/support/bounded_text.h"
#include "lib/support/constants.h"
#include "obs/stations/observer_position.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

// This is 2014 December 9.375, the date in the text lines. The fraction is exact in binary.
constexpr double kJd = 2457000.875;

/// An echo, sent from Goldstone and received at Green Bank, off an object in uniform motion near the Earth.
ObservationRecord echo_at(double jd) {
    ObservationRecord obs;
    obs.jd = kJd;
    strlcpy(obs.mpc_code, "256");
    set_obs_location(obs);
    // The path is fixed from the station's place at kJd, before the record moves to the requested
    // time. Echoes at different times therefore see the same object on the same straight line.
    const Vec3 start = obs.obs_posn + Vec3{0.02, 0.01, 0.03};
    obs.obj_vel = obs.obs_vel + Vec3{0.004, -0.001, 0.002};
    obs.jd = jd;
    set_obs_location(obs);
    // The object is needed where it was when the signal left it, which depends on the distance
    // being sought. Each pass uses the last distance, about 0.037 au or 19 light seconds, and
    // shrinks the error by roughly the object's speed over that of light.
    for (int pass = 0; pass < 5; ++pass) {
        obs.obj_posn = start + obs.obj_vel * (jd - kJd - obs.r / kSpeedOfLight);
        obs.r = vec3_length(obs.obj_posn - obs.obs_posn);
    }
    obs.radar_line = "04179         R2014 12 09.375000   7124915200  -    61391060   71594253 JPLRS256";
    obs.second_line = "04179         r2014 12 09.375000C          650           25   5     253 JPLRS256";
    return obs;
}

TEST(RadarDetails, ReadsTheFieldsOfBothLines) {
    const RadarDetails radar = compute_radar_details(echo_at(kJd));
    // Decimal points are implied by the columns. The delay reads 71249152.00 microseconds and its
    // sigma 0.650; the Doppler fields read -613910.60 and 2.5 Hz. The frequency spans both lines:
    // 71594 continued by 5 makes 7159.45 MHz.
    EXPECT_DOUBLE_EQ(radar.observed_delay, 71.249152);
    EXPECT_DOUBLE_EQ(radar.delay_sigma, 0.65e-6);
    EXPECT_DOUBLE_EQ(radar.observed_doppler, -613910.6);
    EXPECT_DOUBLE_EQ(radar.doppler_sigma, 2.5);
    EXPECT_DOUBLE_EQ(radar.freq_hz, 7159.45e6);
}

TEST(RadarDetails, DopplerShiftIsTheRateOfChangeOfTheDelay) {
    // A power of two keeps both shifted dates exact. The central difference then spans 2/1024 day,
    // or 168.75 seconds.
    constexpr double kStep = 1. / 1024;
    const double delay_rate = (compute_radar_details(echo_at(kJd + kStep)).computed_delay -
                               compute_radar_details(echo_at(kJd - kStep)).computed_delay) /
                              (2 * kStep * kSecondsPerDay);
    const RadarDetails radar = compute_radar_details(echo_at(kJd));
    // A growing delay lowers the received frequency, hence the minus sign.
    EXPECT_NEAR(radar.computed_doppler / (-radar.freq_hz * delay_rate), 1, 1e-4);
}

TEST(RadarDetails, UnknownTransmitterIsReportedOnce) {
    ObservationRecord obs = echo_at(kJd);
    obs.second_line = "04179         r2014 12 09.375000C                                   zzz JPLRS256";
    EXPECT_EQ(compute_radar_details(obs).doppler_sigma, 0);
    // The repeated call must add no second message, as the matcher below accepts exactly one.
    compute_radar_details(obs);
    EXPECT_THAT(shown_messages(), ::testing::ElementsAre(::testing::HasSubstr("zzz")));
}

}  // namespace
}  // namespace zelvanor
