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

inline constexpr ColumnSpan kRowTime{3, 17};
inline constexpr ColumnSpan kRowPosition{20, 24};
inline constexpr ColumnSpan kRowSigma{44, 9};
inline constexpr ColumnSpan kRowMagnitude{53, 6};
inline constexpr ColumnSpan kRowReference{59, 6};
inline constexpr ColumnSpan kRowStation{65, 3};
inline constexpr ColumnSpan kRowResidual{71, 12};

/// The observation's 80-column line without the designation, then its residuals and distances. ASCII only,
/// so that bytes are columns.
std::string format_observation_row(const ObservationRecord& obs, int residual_format);

std::string format_column_heads(int residual_format);

}  // namespace zelvanor
