#pragma once

#include <string>

namespace zelvanor {

/// A JD as ISO 8601 text, such as "2023-02-25T00:00:00.000Z" with three decimals. The last digit is
/// truncated, and the time scale is the caller's.
std::string iso_time_text(double jd, int decimals);

}  // namespace zelvanor
