#pragma once
/// The columns of an ephemeris of observables: their order, titles and JSON keys.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/ephemeris/column_cells.h"

namespace zelvanor {

/// Which of a cell's texts the computer-friendly ephemeris file takes.
enum class FriendlyText { kMain, kAlt };

struct EphemerisColumn {
    bool shown = false;
    std::string title;      ///< a '-' is a blank that gets underlined
    std::string_view keys;  ///< one for each word of the cell's `alt`
    ColumnCell (*cell)(const ObservablesRow&) = nullptr;
    FriendlyText friendly = FriendlyText::kMain;
};

/// The columns that are shown, from left to right.
std::vector<EphemerisColumn> select_columns(const EphemerisPlan& plan, const ObservablesSetup& setup);

/// The line of titles and its underline.
std::string column_header_text(std::span<const EphemerisColumn> columns);

/// The name of each word of an alt line.
std::vector<std::string_view> column_keys(std::span<const EphemerisColumn> columns);

/// The cells of a row side by side, without line ends.
ColumnCell format_row(std::span<const EphemerisColumn> columns, const ObservablesRow& row);

}  // namespace zelvanor
