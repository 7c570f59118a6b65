// The layout of the Minor Planet Center's 80-column observation line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvanor {

inline constexpr std::size_t kObsLineLength = 80;

/// A run of columns, counted from 1 as format descriptions do, both ends included.
struct Columns {
    std::size_t first;
    std::size_t last;

    constexpr std::size_t offset() const { return first - 1; }
    constexpr std::size_t width() const { return last - first + 1; }
};

inline constexpr Columns kDesignationColumns{1, 12};
inline constexpr std::size_t kDiscoveryColumn = 13;
inline constexpr std::size_t kNote1Column = 14;
inline constexpr std::size_t kNote2Column = 15;
inline constexpr Columns kTimeColumns{16, 32};
inline constexpr Columns kRaColumns{33, 44};
inline constexpr Columns kDecColumns{45, 56};
inline constexpr Columns kRemarkColumns{57, 65};  ///< a frame word or two sigmas
inline constexpr std::size_t kExclusionColumn = 65;
inline constexpr Columns kMagnitudeColumns{66, 70};
inline constexpr std::size_t kBandColumn = 71;
inline constexpr std::size_t kCatalogueColumn = 72;
inline constexpr Columns kReferenceColumns{73, 77};
inline constexpr Columns kStationColumns{78, 80};
inline constexpr std::size_t kStationCodeLength = 3;

// The second line of a roving observer: degrees east, degrees north, metres.
inline constexpr Columns kRoverLongitudeColumns{35, 45};
inline constexpr Columns kRoverLatitudeColumns{46, 56};
inline constexpr Columns kRoverAltitudeColumns{57, 65};

// Both lines of a radar pair: the 'R' line holds the values, the 'r' line their uncertainties.
inline constexpr Columns kRadarDelayColumns{33, 47};      ///< in 0.0001 microsecond
inline constexpr Columns kRadarDopplerColumns{48, 62};    ///< in 0.0001 Hz
inline constexpr Columns kRadarFrequencyColumns{63, 68};  ///< in 0.1 MHz; 'r' has more decimals
inline constexpr Columns kRadarTransmitterColumns{69, 71};
inline constexpr std::size_t kRadarBouncePointColumn = 33;  ///< 'r' line: 'S' surface, 'C' centre of mass

/// The character in a column (from 1); '\0' beyond the end of the line.
constexpr char column_char(std::string_view line, std::size_t column) {
    return column - 1 < line.size() ? line[column - 1] : '\0';
}

/// The line from a column (from 1) on; empty beyond its end.
constexpr std::string_view from_column(std::string_view line, std::size_t column) {
    return column - 1 < line.size() ? line.substr(column - 1) : std::string_view();
}

/// As much of the columns as the line has.
constexpr std::string_view column_text(std::string_view line, Columns columns) {
    return from_column(line, columns.first).substr(0, columns.width());
}

/// Writes `text` over the start of the columns, cut to them and to the line.
inline void put_columns(std::string& line, Columns columns, std::string_view text) {
    const std::size_t room = column_text(line, columns).size();
    if (room > 0)
        text.copy(line.data() + columns.offset(), room);
}

/// Sets one column (from 1), if the line has it.
inline void put_column(std::string& line, std::size_t column, char c) {
    if (column - 1 < line.size())
        line[column - 1] = c;
}

/// A magnitude with its units digit in the second place, where `kMagnitudeColumns` must have it.
inline std::string aligned_magnitude(std::string_view number) {
    const char second = column_char(number, 2);
    const bool has_one_whole_digit = second == '.' || second == ' ' || second == '\0';
    return std::string(has_one_whole_digit ? " " : "").append(number);
}

/// True when `code` starts with three characters from '!' to 'z'.
constexpr bool is_valid_station_code(std::string_view code) {
    const auto fits = [](char c) { return c >= '!' && c <= 'z'; };
    return code.size() >= kStationCodeLength && fits(code[0]) && fits(code[1]) && fits(code[2]);
}

}  // namespace zelvanor
