#pragma once
/// The time of an observation as its observer reported it: in UTC, in the form and with the digits given.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// The Julian Day (UTC) for texts that truncate. It is late by 0.1 ms, more than a stored time can have lost
/// to rounding, so that 12:00:00 never reads 11:59:59.999.
double truncation_safe_utc(const ObservationRecord& obs);

/// The 17 characters of the time field in the form of `obs.time_precision` (obs/formats/time_field.h). A
/// calendar date is rounded to its last digit and the other forms are truncated.
std::string format_time_field(const ObservationRecord& obs);

/// "CYYMMDD", with a letter for the century: 'K' from 2000 on, '!' where there is none.
std::string format_packed_date(const ObservationRecord& obs);

}  // namespace zelvanor
