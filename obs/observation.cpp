/*
 * Sets a record's label, position and error ellipse in place, and tests whole arrays for their
 * stations. `vect` is derived from `ra` and `dec`, so a change of position must be followed by
 * set_obs_vector, as in remove_catalogue_bias.
 */
#include "obs/observation.h"

#include <algorithm>
#include <cmath>

#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"

namespace zelvanor {

bool all_obs_from_sungrazer_sites(std::span<const ObservationRecord> observations) {
    return std::all_of(observations.begin(), observations.end(), is_from_sungrazer_site);
}

void set_obs_label(ObservationRecord& obs, std::string_view label) {
    // Copies at most nine characters and no terminator, so the last byte stays zero.
    label.copy(obs.columns_57_65, sizeof obs.columns_57_65 - 1);
}

void set_obs_vector(ObservationRecord& obs) {
    obs.vect = equatorial_to_ecliptic_j2000(vec3_from_polar(obs.ra, obs.dec));
}

void remove_catalogue_bias(ObservationRecord& obs) {
    // Right ascension goes first, while `dec` is still uncorrected. At declination 60 degrees a
    // bias of 1 arcsec on the sky is 2 arcsec of right ascension.
    obs.ra -= obs.ra_bias * kRadiansPerArcsec / std::cos(obs.dec);
    obs.dec -= obs.dec_bias * kRadiansPerArcsec;
    set_obs_vector(obs);
}

int parse_posn_sigmas(ObservationRecord& obs, std::string_view text) {
    obs.posn_sigma_theta = 0;
    const std::optional<double> first = take_double(text);
    const std::optional<double> second = take_double(text);
    // A missing second number is judged as a copy of the first. The tilt is already 0 by now, even
    // when this returns 0.
    if (!first || *first <= 0 || second.value_or(*first) <= 0)
        return 0;
    obs.posn_sigma_1 = *first;
    obs.posn_sigma_2 = second.value_or(*first);
    if (!second)
        return 1;
    const std::optional<double> tilt = take_double(text);
    if (!tilt)
        return 2;
    obs.posn_sigma_theta = *tilt * kRadiansPerDegree;
    return 3;
}

}  // namespace zelvanor
