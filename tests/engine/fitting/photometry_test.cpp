/*
 * Checks how magnitudes are turned into an absolute magnitude and back. Subtracting the offset of
 * the magnitude law from an observed magnitude, after a correction for its band, gives the
 * absolute magnitude; adding it gives the computed_mag stored in each observation. The global
 * object_nature selects the asteroid or the comet law, and fixed_absolute_magnitude overrides the
 * fit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fitting/absolute_magnitude.h"
#include "engine/fitting/magnitude_law.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "obs/loading/object_nature.h"
#include "tests/harness/harness.h"

namespace zelvanor {
namespace {

const double kOppositionOffset = 5 * std::log10(2.);

/// At opposition, 2 AU from the Sun.
ObservationRecord at_opposition(double magnitude, char band, double sigma = 1) {
    ObservationRecord obs;
    obs.obs_posn = {1, 0, 0};
    obs.r = 1;
    obs.solar_r = 2;
    obs.obs_mag = magnitude;
    obs.mag_band = band;
    obs.mag_sigma = sigma;
    return obs;
}

TEST(MagnitudeLaw, FollowsTheAsteroidOrTheCometLaw) {
    EXPECT_NEAR(magnitude_offset(2, 1, 1), kOppositionOffset, 1e-12);
    // The angle at the object in a triangle with sides 2.5, 1.6 and 1: its cosine is (6.25 + 2.56
    // - 1) / 8 = 0.976.
    EXPECT_NEAR(phase_angle_from_distances(2.5, 1.6, 1) * kDegreesPerRadian, 12.512, 5e-4);
    // The distances account for 5 log10(4) = 3.010, the phase angle for the other 0.744.
    EXPECT_NEAR(magnitude_offset(2.5, 1.6, 1), 3.754, 5e-4);
    EXPECT_GT(magnitude_offset(0.5, 0.5, 1), 4000);  // in front of the Sun

    object_nature.comet_flag = true;
    // The comet law takes 10 log10 of the distance from the Sun plus 5 log10 of that from the
    // observer: 10 + 5.
    EXPECT_NEAR(magnitude_offset(10, 10, 1), 15, 1e-12);
}

TEST(MagnitudeLaw, ReportsOnlyTheFirstUnknownBand) {
    set_setting("BAND_WARNING", "1");
    std::vector observations = {at_opposition(15, '?'), at_opposition(15, '!')};
    // An unknown band gets no colour correction, so both magnitudes count as if they were in V.
    EXPECT_NEAR(fit_absolute_magnitude(observations), 15 - kOppositionOffset, 1e-12);
    EXPECT_THAT(shown_messages(), testing::ElementsAre(testing::HasSubstr("Band '?' is unknown")));
}

TEST(AbsoluteMagnitude, IsTheMeanInVWeightedByInverseSigmas) {
    std::vector observations = {at_opposition(15.8, 'B', 0.1), at_opposition(15.6, 'R', 0.4),
                                at_opposition(5, 'V'), at_opposition(kNoMagnitude, 'V'),
                                at_opposition(5, 'V', 0)};
    observations[2].is_included = false;
    // In V the first two are 15.0 and 16.0, with weights 10 and 2.5, so the mean is 190 / 12.5 =
    // 15.2. The others are excluded, have no magnitude or have a sigma of zero, which can't be
    // inverted.
    EXPECT_NEAR(fit_absolute_magnitude(observations), 15.2 - kOppositionOffset, 1e-12);
    EXPECT_NEAR(observations[0].computed_mag, 16, 1e-12);
    EXPECT_NEAR(observations[3].computed_mag, 15.2, 1e-12);

    fixed_absolute_magnitude = 17.5;
    EXPECT_EQ(fit_absolute_magnitude(observations), 17.5);
    EXPECT_NEAR(observations[3].computed_mag, 17.5 + kOppositionOffset, 1e-12);
}

TEST(AbsoluteMagnitude, FallsBackOnExcludedAndThenOnAssumedMagnitudes) {
    std::vector observations = {at_opposition(kNoMagnitude, ' ')};
    EXPECT_EQ(absolute_magnitude_or_default(observations), 0);
    EXPECT_EQ(observations[0].computed_mag, 0);

    set_setting("DEFAULT_V_MAG", "20");
    EXPECT_NEAR(absolute_magnitude_or_default(observations), 20 - kOppositionOffset, 1e-12);
    EXPECT_NEAR(observations[0].computed_mag, 20, 1e-12);
    // The assumed magnitude goes into the computed one only; the observation must not look as if
    // it had been measured.
    EXPECT_FALSE(has_magnitude(observations[0]));

    observations.push_back(at_opposition(15, 'V'));
    observations[1].is_included = false;
    // An excluded magnitude is preferred to the assumed 20, and using it must not include the
    // observation.
    EXPECT_NEAR(absolute_magnitude_or_default(observations), 15 - kOppositionOffset, 1e-12);
    EXPECT_FALSE(observations[1].is_included);
}

TEST(AbsoluteMagnitude, OfACometTakesOtherBandsOnlyWhenItHasNoneOfItsOwn) {
    object_nature = {.comet_flag = true, .comet_magnitude_band = 'T'};
    const double offset = 10 * std::log10(2.);
    std::vector observations = {at_opposition(15, 'R')};
    EXPECT_NEAR(absolute_magnitude_or_default(observations), 15 - offset, 1e-12);
    observations.push_back(at_opposition(18, 'N'));
    // 'N' is a comet band too, though not the wanted 'T'. Its presence rules out the fallback on
    // 'R', so nothing is left to fit.
    EXPECT_EQ(absolute_magnitude_or_default(observations), 0);
    observations.push_back(at_opposition(12, 'T'));
    EXPECT_NEAR(absolute_magnitude_or_default(observations), 12 - offset, 1e-12);
}

}  // namespace
}  // namespace zelvanor
