// One orbit on one fixed-width line, for other programs to read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/orbits/elements.h"
#include "obs/observation.h"

namespace zelvanor {

/// The layout of the MPCORB file has no room for an orbit this eccentric.
inline constexpr double kMaxMpcorbEccentricity = 0.999999;

/// The 202 columns of the Minor Planet Center's MPCORB file, without a line end, for heliocentric
/// `elements`. The layout knows only whole days, so the mean anomaly is given for 0h of the epoch's date.
/// Nothing when there is no observation, the orbit is too eccentric or a value does not fit its columns.
std::optional<std::string> make_mpcorb_line(std::string_view packed_id, std::string_view name,
                                            const ElementsRecord& elements,
                                            std::span<const ObservationRecord> observations);

/// A perihelion-based record for any conic and any central body, without a line end. Nothing when
/// q exceeds 1e10 AU or e exceeds 1e8.
std::optional<std::string> make_one_line_elements(const ElementsRecord& elements, std::string_view name,
                                                  std::span<const ObservationRecord> observations);

}  // namespace zelvanor
