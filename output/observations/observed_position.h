#pragma once
/// The position of an observation as its observer reported it. While `load_options.debias_enabled` is on,
/// a record holds that position less the bias of its star catalogue.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// Radians on the J2000 equator, from 0 to 2 pi.
double get_observed_ra(const ObservationRecord& obs);

/// Radians on the J2000 equator.
double get_observed_dec(const ObservationRecord& obs);

/// The same two angles in the forms of the record's precision codes (obs/formats/angle_field.h): at least 12
/// characters, after its sign for the declination.
std::string format_ra_field(const ObservationRecord& obs);
std::string format_dec_field(const ObservationRecord& obs);

}  // namespace zelvanor
