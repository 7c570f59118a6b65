#pragma once
/// The texts of the observation list: one row for an observation, and the heads of its columns.

#include <string>

#include "obs/observation.h"

namespace zelvanor {

struct ColumnSpan {
    int first;
    int width;

    constexpr bool holds(int column) const { return column >= first && column < first + width; }
};

inline constexpr ColumnSpan kTimeColumns{3, 17};
inline constexpr ColumnSpan kPositionColumns{20, 24};
inline constexpr ColumnSpan kSigmaColumns{44, 9};
inline constexpr ColumnSpan kMagnitudeColumns{53, 6};
inline constexpr ColumnSpan kReferenceColumns{59, 6};
inline constexpr ColumnSpan kStationColumns{65, 3};
inline constexpr ColumnSpan kResidualColumns{71, 12};

/// The observation's 80-column line without the designation, then its residuals and distances. ASCII only,
/// so that bytes are columns.
std::string format_observation_row(const ObservationRecord& obs, int residual_format);

std::string format_column_heads(int residual_format);

}  // namespace zelvanor
