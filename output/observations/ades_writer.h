#pragma once
/// Observations as an XML document in the IAU's Astrometry Data Exchange Standard, version 2022.

#include <span>
#include <string_view>

#include "obs/observation.h"

namespace zelvanor {

/// Writes the optical observations, in one block for each station, under the per-process form of the name in
/// the configuration directory. Radar observations are left out. A failure is reported to the user, and the
/// result is false.
bool write_ades_file(std::string_view file_name, std::span<const ObservationRecord> observations);

}  // namespace zelvanor
