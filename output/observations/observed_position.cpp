/*
 * Adds the catalogue bias to a stored position when debiasing is on, and formats the result for
 * the RA and dec columns.
 */
#include "output/observations/observed_position.h"

#include <cmath>

#include "lib/frames/angles.h"
#include "lib/support/constants.h"
#include "obs/formats/angle_field.h"
#include "obs/loading/load_options.h"

namespace zelvanor {

double get_observed_ra(const ObservationRecord& obs) {
    // The bias is in arcseconds on the sky; dividing by cos(dec) makes it a change of RA, so 0.1
    // at declination 60 degrees becomes 0.2.
    const double bias = load_options.debias_enabled ? obs.ra_bias / std::cos(obs.dec) : 0;
    return angle_0_to_2pi(obs.ra + bias * kRadiansPerArcsec);
}

double get_observed_dec(const ObservationRecord& obs) {
    return obs.dec + (load_options.debias_enabled ? obs.dec_bias * kRadiansPerArcsec : 0);
}

std::string format_ra_field(const ObservationRecord& obs) {
    return format_angle_field(get_observed_ra(obs) / kRadiansPerHour, obs.ra_precision);
}

std::string format_dec_field(const ObservationRecord& obs) {
    return format_signed_angle_field(get_observed_dec(obs) * kDegreesPerRadian, obs.dec_precision);
}

}  // namespace zelvanor
