#pragma once
/// Interpolation in equally spaced tables, at a fractional zero-based index.

#include <span>

namespace zelvanor {

enum class TablePlace { kInterior = 0, kEndInterval = -1, kOutside = -2 };

struct CubicValue {
    double value = 0;
    TablePlace place = TablePlace::kOutside;
};

/// The Catmull-Rom cubic through the four nearest entries; outside the table it extrapolates.
/// A table of fewer than four entries gives 0 and `kOutside`.
CubicValue cubic_table_interpolate(std::span<const double> table, double index);

struct ValueAndSlope {
    double value = 0;
    double slope = 0;  ///< per step of the table
};

/// The Lagrange polynomial through the `points` nearest entries (all of them in a shorter table).
ValueAndSlope lagrange_table_interpolate(std::span<const double> table, double index, int points);

}  // namespace zelvanor
