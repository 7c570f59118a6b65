#pragma once
/// Numbers in the narrow fields of an ephemeris, with as many decimals as there is room for.

#include <string>

namespace zelvanor {

/// Seven characters for a rate of motion on the sky.
std::string sky_rate_field(double rate);

/// Seven characters for a speed in km/s; beyond a million, in units of the speed of light.
std::string speed_field(double km_per_second);

/// Four characters, with a prefix letter for thousands and more.
std::string radar_snr_field(double snr);

struct MagnitudeForm {
    int digits = 1;          ///< after the point
    bool in_shadow = false;  ///< with one digit, a word stands in place of the number
    bool doubtful = false;   ///< question marks replace the last digit
};

/// A blank and `digits` + 3 characters.
std::string magnitude_field(double magnitude, MagnitudeForm form);

}  // namespace zelvanor
