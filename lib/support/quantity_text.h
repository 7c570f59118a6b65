#pragma once
/// Distances and sky motions in the narrow fixed-width fields of the reports.

#include <optional>
#include <string>
#include <string_view>

namespace zelvanor {

/// Prefixes for successive powers of 1000. Those beyond the SI's 'Q' are our own.
inline constexpr std::string_view kLargePrefixes = "kMGTPEZYRQXWVUSONLJIHFDCBA";

enum class DistanceUnit { kBySize, kAlwaysAu };

/// Seven characters for a distance in AU, in a unit that follows its size: millimetres to kilometres, AU
/// (shown without a unit), then light years.
std::string distance_to_text(double au, DistanceUnit unit = DistanceUnit::kBySize);

enum MotionValueFlags : int {
    kMotionPrecise = 0x40,      ///< one more decimal
    kMotionSiPrefixes = 0x80,   ///< the same, and tiny values get an SI prefix
    kMotionSixDecimals = 0x100  ///< a blank, the sign and six decimals instead of the six-character form
};

/// Five characters for the size of an angle or rate in arcseconds, then its sign (blank when it reads 0).
std::string format_motion_value(double value, int flags);

/// The length of the unit s, m, h, d, w or y; nothing for another letter.
std::optional<double> time_unit_to_seconds(char letter);

struct MotionUnit {
    double factor = 1;  ///< converts from arcminutes per hour
    std::string label;  ///< at most six characters
};

/// The unit of the setting MOTION_UNITS; arcminutes per hour when that is empty or not understood.
MotionUnit motion_unit_factor();

}  // namespace zelvanor
