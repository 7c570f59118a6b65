#pragma once

#include <string_view>

namespace zelvanor {

/// The equinox of the IAU constellation boundaries.
inline constexpr double kConstellationEquinoxYear = 1875;

struct Constellation {
    int index = 0;                  ///< 0 to 87, in the order of the abbreviations
    std::string_view abbreviation;  ///< three letters; valid for the whole run
};

/// The constellation that holds a position given in *degrees* for the equinox B1875.
Constellation constellation_at_position(double ra_degrees, double dec_degrees);

}  // namespace zelvanor
