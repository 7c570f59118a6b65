#pragma once
/// Predicted positions in the pipe-separated form of ADES, so that they can be read back and fitted.

#include <string>

#include "output/ephemeris/column_cells.h"

namespace zelvanor {

/// The lines that come before the records.
std::string format_psv_header(const EphemerisPlan& plan);

/// Without a line end. Its time is UTC, as the format demands, whatever the ephemeris shows.
std::string format_psv_record(const EphemerisPlan& plan, const ObservablesRow& row);

}  // namespace zelvanor
