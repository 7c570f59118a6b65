/*
 * Derives residuals and apparent motion from the measured and predicted parts of a record. The
 * residuals in right ascension and declination need no distance; set_rates divides by `r` and so
 * runs when it is nonzero. Position angle and the residuals along and across the motion depend on
 * the rates and stay 0 at rest.
 */
#include "obs/motion_details.h"

#include <cmath>

#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"

namespace zelvanor {

namespace {

/// From radians per day.
constexpr double kToArcminPerHour = kDegreesPerRadian * 60 / kHoursPerDay;

void set_rates(MotionDetails& motion, const ObservationRecord& obs) {
    const Vec3 toward = ecliptic_to_equatorial_j2000((obs.obj_posn - obs.obs_posn) / obs.r);
    const Vec3 velocity = ecliptic_to_equatorial_j2000(obs.obj_vel - obs.obs_vel);
    const double cos_dec = std::sqrt(toward.x * toward.x + toward.y * toward.y);
    // At a pole east has no direction; +y is what right ascension 0 would give.
    const Vec3 east = cos_dec > 0 ? Vec3{-toward.y / cos_dec, toward.x / cos_dec, 0} : Vec3{0, 1, 0};
    const Vec3 north = {-toward.z * east.y, toward.z * east.x, cos_dec};
    motion.ra_rate = kToArcminPerHour * vec3_dot(east, velocity) / obs.r;
    motion.dec_rate = kToArcminPerHour * vec3_dot(north, velocity) / obs.r;
    motion.total_rate = std::sqrt(motion.ra_rate * motion.ra_rate + motion.dec_rate * motion.dec_rate);
    motion.radial_vel = vec3_dot(toward, velocity) * kKmPerAu / kSecondsPerDay;
}

}  // namespace

MotionDetails compute_obs_motion(const ObservationRecord& obs) {
    MotionDetails motion;
    motion.ra_resid = std::cos(obs.dec) * (obs.ra - obs.computed_ra) * kArcsecPerRadian;
    motion.dec_resid = (obs.dec - obs.computed_dec) * kArcsecPerRadian;
    if (obs.r != 0)
        set_rates(motion, obs);
    if (motion.total_rate != 0) {
        const double east = motion.ra_rate / motion.total_rate;
        const double north = motion.dec_rate / motion.total_rate;
        // Negating both and adding 180 gives 0 to 360: for motion due west atan2 yields 90
        // degrees, and the result is 270.
        motion.position_angle = 180 + kDegreesPerRadian * std::atan2(-east, -north);
        // One arcmin/hour equals one arcsec/minute, so 2 arcsec along a motion of 4 is half a
        // minute, or 30 s.
        motion.time_resid =
            (motion.ra_resid * east + motion.dec_resid * north) * kSecondsPerMinute / motion.total_rate;
        motion.cross_resid = motion.ra_resid * north - motion.dec_resid * east;
    }
    return motion;
}

}  // namespace zelvanor
