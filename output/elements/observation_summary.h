// Short texts about an object's observations as a whole.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "obs/observation.h"

namespace zelvanor {

/// The words that lead up to the mean residual in the summary line, in the user's language.
std::string mean_residual_label();

/// The summary line of the elements file, without a line end: how many observations were used,
/// their dates and the mean residual. `element_format` holds `ElementFormat` bits.
std::string format_used_text(std::span<const ObservationRecord> observations, int element_format);

/// "12 of 15": included and all observations.
std::string format_used_count(std::span<const ObservationRecord> observations);

/// Three lines on the observations from station `code`: how many, the first and the last. Empty
/// when there are none.
std::string station_obs_summary(std::span<const ObservationRecord> observations, std::string_view code);

/// The index of the included observation that fits worst; -1 when none has a residual.
int worst_residual_index(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
