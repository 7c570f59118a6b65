// Choosing the sigmas of an observation from all the places that can state them.
#pragma once

#include "obs/observation.h"
#include "obs/weights/error_ellipse.h"

namespace zelvanor {

/// Sigmas given in the observation file; 0 stands for "not given".
struct StatedSigmas {
    ErrorEllipse position;
    double magnitude = 0;
    double time = 0;  ///< days

    bool operator==(const StatedSigmas&) const = default;
};

/// Sets the sigmas of a freshly parsed record. In order of precedence they come from columns 57-65,
/// from `own` (stated for this observation), from `general` (stated for all that follow) and from
/// the default table. None becomes much smaller than the resolution of its field.
void assign_stated_sigmas(ObservationRecord& obs, const StatedSigmas& own, const StatedSigmas& general);

/// Sets them from the table's records for any station, whatever the file and the resolution say.
void assign_uniform_sigmas(ObservationRecord& obs);

}  // namespace zelvanor
