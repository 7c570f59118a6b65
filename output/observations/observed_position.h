#pragma once
/// The position of an observation as its observer reported it. While `load_options.debias_enabled` is on,
/// a record holds that position less the bias of its star catalogue.

#include "obs/observation.h"

namespace zelvanor {

/// Radians on the J2000 equator, from 0 to 2 pi.
double get_observed_ra(const ObservationRecord& obs);

/// Radians on the J2000 equator.
double get_observed_dec(const ObservationRecord& obs);

}  // namespace zelvanor
