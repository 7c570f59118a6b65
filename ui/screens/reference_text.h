#pragma once

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// The publication that the five packed characters of an observation's reference stand for, such as
/// "MPS 01234" or "MPEC 2023-A12"; empty for none. The packing omits the year of an MPEC, which reads "????"
/// unless only one year is possible between the observation and `now` (a Julian Day).
std::string format_reference_text(const ObservationRecord& obs, double now);

}  // namespace zelvanor
