#pragma once

#include <string>

namespace zelvanor {

/// Two times as a span of dates in the style of the Minor Planet Circulars, with the length of the
/// span when that is under two days: "2025 Mar. 3-4 (4.8 hr)", "2024 Dec. 30-2025 Jan. 2".
std::string format_date_range(double first_jd, double last_jd);

}  // namespace zelvanor
