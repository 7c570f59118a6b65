#pragma once
/// How strong an object's radar echo would be.

#include <optional>
#include <string>
#include <string_view>

namespace zelvanor {

/// The five numbers of the setting RADAR_<code>.
struct RadarStation {
    double power = 0;               ///< W
    double system_temperature = 0;  ///< K
    double gain = 0;                ///< K/Jy
    double min_altitude = 0;        ///< degrees
    double snr_factor = 0;
};

/// Nothing unless the setting holds all five.
std::optional<RadarStation> read_radar_station(std::string_view code);

/// Two lines that give the station's figures, and the spin and size assumed for an absolute magnitude.
std::string radar_assumptions_text(const RadarStation& radar, double abs_mag);

/// The signal-to-noise ratio at a distance of `delta` AU.
double radar_snr(const RadarStation& radar, double abs_mag, double delta);

}  // namespace zelvanor
