#pragma once
/// The table of residuals in the style of the Minor Planet Circulars.

#include <span>
#include <string_view>

#include "obs/observation.h"
#include "output/observations/residual_format.h"

namespace zelvanor {

/// Callers write and read the file under the per-process form of this name.
inline constexpr std::string_view kResidualFileName = "residual.txt";

/// The word for a residual file that shows the same residuals as a display with `residual_format`.
constexpr int residual_file_format(int residual_format) {
    constexpr int kSharedBits = kResidualTimeAndCross | kResidualMagnitudes | kResidualPrecise |
                                kResidualSuperPrecise | kResidualInSigmas;
    return (residual_format & kSharedBits) | kResidualShortLine;
}

/// Writes the residual lines in three columns, filled top to bottom, then "Station data:" and a paragraph
/// for each station. The name is taken as it stands, in the configuration directory. A failure is reported
/// to the user, and the result is false.
bool write_residual_file(std::string_view file_name, std::span<const ObservationRecord> observations,
                         int residual_format);

}  // namespace zelvanor
