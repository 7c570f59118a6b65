#pragma once
/// The lines above the elements that describe the selected observations.

#include <span>
#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// Shows diagnostic values: the widened error ellipse, the second line or ADES identifiers, the crowding.
inline bool alternative_obs_info = false;

/// Shows the station's header lines in place of the values.
inline bool obs_info_details_view = false;

/// UTF-8 lines, each ended by '\n' and free of other control bytes: five about one selected observation,
/// statistics of several, or a hint when none is selected. A block of four lines or fewer is filled up with
/// the versions of the program and of the planetary ephemeris. Those may hold an empty line.
std::string format_observation_info(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
