/*
 * Estimates a radar echo from the absolute magnitude and the distance, with size and spin derived
 * from the magnitude alone. The station's figures come from a setting and are passed to both the
 * header text and the ratio, which share the same assumptions, so the printed values are those
 * behind the ratio.
 */
#include "output/ephemeris/radar_snr.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/fitting/magnitude_law.h"
#include "lib/frames/body_figure.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

/// Small objects, which need not be held together by gravity, tend to spin fast.
double assumed_rotation_hours(double abs_mag) {
    constexpr double kLargeH = 21, kLargeHours = 3;
    constexpr double kSmallH = 25, kSmallHours = 0.3;
    if (abs_mag < kLargeH)
        return kLargeHours;
    // Between the two limits the period falls linearly: a magnitude of 23 is halfway and gives
    // 1.65 hours.
    if (abs_mag < kSmallH)
        return std::lerp(kLargeHours, kSmallHours, (abs_mag - kLargeH) / (kSmallH - kLargeH));
    return kSmallHours;
}

}  // namespace

std::optional<RadarStation> read_radar_station(std::string_view code) {
    RadarStation radar;
    // The order of these pointers is the order of the numbers in the setting.
    double* const fields[] = {&radar.power, &radar.system_temperature, &radar.gain, &radar.min_altitude,
                              &radar.snr_factor};
    std::vector<std::string_view> texts = split(get_setting("RADAR_" + std::string(code)), ',');
    // Missing numbers become empty texts and surplus ones are dropped, so the loop stays within
    // `fields`.
    texts.resize(std::size(fields));
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<double> value = take_double(texts[i]);
        if (!value)
            return std::nullopt;
        *fields[i] = *value;
    }
    return radar;
}

std::string radar_assumptions_text(const RadarStation& radar, double abs_mag) {
    return format_text("Assumes power=%.2f kW, Tsys=%.1f deg K, gain %.2f K/Jy\n", radar.power / 1000,
                       radar.system_temperature, radar.gain) +
           format_text("Assumed rotation period = %.2f hours, diameter %.1f meters\n",
                       assumed_rotation_hours(abs_mag), diameter_from_abs_mag(abs_mag, optical_albedo));
}

double radar_snr(const RadarStation& radar, double abs_mag, double delta) {
    constexpr double kRadarAlbedo = 0.1;
    const double diameter = diameter_from_abs_mag(abs_mag, optical_albedo);
    // The echo falls with the fourth power of the distance, so twice as far means a sixteenth. At
    // an equal period, four times the diameter gives eight times the echo.
    const double echo = kRadarAlbedo * std::sqrt(diameter * assumed_rotation_hours(abs_mag)) * diameter /
                        square(square(delta));
    return radar.snr_factor * echo * radar.power * radar.gain / radar.system_temperature;
}

}  // namespace zelvanor
