/*
 * Builds sightings with known geometry and checks the motion and residuals that compute_obs_motion
 * derives from them. The helper gives a record equal observed and computed places, so its residual
 * starts at zero. Each test then shifts only the observed place, and what comes out can be traced
 * to that shift.
 */
#include "obs/motion_details.h"

#include <gtest/gtest.h>

#include "lib/frames/angles.h"
#include "lib/frames/ecliptic.h"

namespace zelvanor {
namespace {

// Both vectors are ecliptic and relative to the observer. The place is turned to equatorial axes
// before it becomes right ascension and declination.
ObservationRecord sighting(const Vec3& relative_position, const Vec3& relative_velocity) {
    ObservationRecord obs;
    obs.obs_posn = {1, 0.1, 0};
    obs.obs_vel = {0, 0.017, 0};
    obs.obj_posn = obs.obs_posn + relative_position;
    obs.obj_vel = obs.obs_vel + relative_velocity;
    obs.r = vec3_length(relative_position);
    const RaDec place = xyz_to_ra_dec(ecliptic_to_equatorial_j2000(relative_position));
    obs.ra = obs.computed_ra = place.ra;
    obs.dec = obs.computed_dec = place.dec;
    return obs;
}

TEST(MotionDetails, LateObservationShowsAsATimeResidualAlongTheMotion) {
    constexpr double kLateSeconds = 10;
    const Vec3 position = {0.3, -1.2, 0.9};
    // The first velocity brings the object closer (its dot product with the position is -0.003)
    // and the other two take it away, so both signs of radial_vel are covered.
    for (const Vec3& velocity : {Vec3{0.01, 0.002, -0.004}, Vec3{-0.01, 0, 0.004}, Vec3{0, -0.01, -0.01}}) {
        ObservationRecord obs = sighting(position, velocity);
        const ObservationRecord later =
            sighting(position + velocity * (kLateSeconds / kSecondsPerDay), velocity);
        // Only the observed place is taken from ten seconds later. The computed place stays
        // behind, so the residual is exactly the motion in that time and time_resid must be +10.
        obs.ra = later.ra;
        obs.dec = later.dec;
        const MotionDetails motion = compute_obs_motion(obs);
        EXPECT_NEAR(motion.time_resid, kLateSeconds, 1e-4);
        EXPECT_NEAR(motion.cross_resid, 0, 1e-6);
        EXPECT_NEAR(motion.ra_rate, motion.ra_resid * 60 / kLateSeconds, 1e-5);
        // The angle runs from north through east, hence right ascension as the first argument: a
        // residual due east gives atan2(1, 0), or 90 degrees.
        EXPECT_NEAR(motion.position_angle,
                    angle_0_to_2pi(std::atan2(motion.ra_resid, motion.dec_resid)) * kDegreesPerRadian, 1e-3);
        EXPECT_NEAR(motion.radial_vel, (later.r - obs.r) * kKmPerAu / kLateSeconds, 1e-4);
    }
}

TEST(MotionDetails, ResidualToTheNorthOfAnEastwardTrackIsNegative) {
    // The x axis is common to both frames, so the object stands at right ascension 0 and
    // declination 0, where equatorial +y points east. The velocity is turned because the helper
    // expects ecliptic vectors.
    ObservationRecord obs = sighting({1, 0, 0}, equatorial_to_ecliptic_j2000(Vec3{0, 0.01, 0}));
    obs.dec += kRadiansPerArcsec;
    EXPECT_NEAR(compute_obs_motion(obs).cross_resid, -1, 1e-9);
}

TEST(MotionDetails, NoMotionOrNoDistanceGivesZeros) {
    // Without motion there is no track direction, and at zero distance no line of sight. The
    // offset in right ascension keeps the residual from being zero by itself, and the exact
    // comparison also rejects NaN.
    for (ObservationRecord obs : {sighting({1, 1, 1}, {}), sighting({}, {0.01, 0, 0})}) {
        obs.ra += kRadiansPerArcsec;
        const MotionDetails motion = compute_obs_motion(obs);
        for (const double value :
             {motion.position_angle, motion.time_resid, motion.cross_resid, motion.radial_vel})
            EXPECT_EQ(value, 0);
    }
}

}  // namespace
}  // namespace zelvanor
