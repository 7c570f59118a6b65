// The second line of an observation made from a spacecraft: where the observer was.
#pragma once

#include <array>
#include <string_view>

#include "lib/frames/vector3.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {

inline constexpr std::size_t kOffsetUnitsColumn = 33;  ///< '1' kilometres, '2' AU
inline constexpr std::array<Columns, 3> kOffsetComponentColumns{{{35, 45}, {47, 57}, {59, 69}}};

enum SatelliteOffsetStatus : int {
    kOffsetUsable = 0,
    kOffsetWithoutSign = -1,
    kOffsetNotANumber = -2,
    kOffsetWithoutPoint = -3,
    kOffsetMisplacedPoint = -4,  ///< in km 6 to 10 places after the sign, in AU 2 or 3
    kOffsetUnknownUnits = -5,
    kOffsetExactlyZero = -6,
    kOffsetInsideEarth = -7,
};
inline constexpr int kOffsetStatusCount = 8;

struct SatelliteOffset {
    Vec3 offset{};  ///< from the centre body, AU, ecliptic J2000; filled even after a fault
    SatelliteOffsetStatus status = kOffsetUsable;  ///< the first fault found
};

SatelliteOffset parse_satellite_offset_line(std::string_view second_line);

/// Reads a sign, a scale letter and nine base-62 digits. 'B' scales the integer by 1, 'A' by 10,
/// 'C' by 0.1, and so on to 'R'.
double decode_scaled_base62(std::string_view text);

}  // namespace zelvanor
