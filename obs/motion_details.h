#pragma once

#include "obs/observation.h"

namespace zelvanor {

/// Residuals (observed minus computed) and apparent motion of an optical observation.
struct MotionDetails {
    double ra_resid = 0.;        ///< arcsec on the sky
    double dec_resid = 0.;       ///< arcsec
    double ra_rate = 0.;         ///< arcmin/hour (or arcsec/minute) on the sky, positive eastward
    double dec_rate = 0.;        ///< arcmin/hour, positive northward
    double total_rate = 0.;      ///< arcmin/hour
    double position_angle = 0.;  ///< of the motion, degrees from north through east; 0 at rest
    double radial_vel = 0.;      ///< km/s, positive when receding
    double time_resid = 0.;      ///< the residual along the motion, as seconds of time
    double cross_resid = 0.;     ///< the residual across the motion, arcsec
};

/// Needs the computed fields of the observation (`r`, `obj_posn`, `obj_vel`, `computed_ra` within
/// pi of `ra`, `computed_dec`). With `r` 0 all rates are 0.
MotionDetails compute_obs_motion(const ObservationRecord& obs);

}  // namespace zelvanor
