#pragma once
/// Atmospheric extinction and the brightness of the sky, after Schaefer (1993), Vistas in Astronomy 36, 311,
/// and Schaefer (1998), Sky & Telescope 95(5), 57.

#include <array>
#include <cmath>
#include <numbers>

namespace zelvanor {

enum Band : int { kBandU, kBandB, kBandV, kBandR, kBandI, kBandCount };
using BandValues = std::array<double, kBandCount>;
inline constexpr int kAllBands = (1 << kBandCount) - 1;

/// The share of its light that a source keeps when it fades by so many magnitudes.
inline double flux_ratio(double magnitudes) {
    return std::exp(-0.4 * std::numbers::ln10 * magnitudes);
}

/// One evaluation of the model. The caller fills the first group and calls the steps in their order.
/// Angles are in radians.
struct SkyBrightnessData {
    double moon_zenith_dist = 0;
    double sun_zenith_dist = 0;
    double moon_elongation = 0;
    double height = 0;  ///< of the site, metres
    double latitude = 0;
    double temperature = 0;  ///< degrees Celsius
    double humidity = 0;     ///< relative, percent
    double year = 0;
    double month = 0;  ///< 1.0 at the start of January
    double object_zenith_dist = 0;
    double moon_distance = 0;   ///< from the object
    double sun_distance = 0;    ///< from the object
    int band_mask = kAllBands;  ///< bit i asks for band i

    // Set by `sky_model_extinction`.
    double sun_airmass = 0;
    double moon_airmass = 0;
    double moon_mag = 0;     ///< the caller may dim it for an eclipse before the next step
    double solar_cycle = 0;  ///< factor on the airglow
    BandValues k{};          ///< magnitudes per air mass: the sum of the next four
    BandValues k_aerosol{}, k_rayleigh{}, k_ozone{}, k_water{};
    BandValues moon_path{}, sun_path{};  ///< the share of their light that reaches the site

    // Set by `sky_model_brightness`.
    double object_airmass = 0;
    BandValues brightness{};  ///< see `sky_brightness_to_magnitude`

    // Set by `sky_model_airmass_variant`.
    double rayleigh_airmass = 0, aerosol_airmass = 0, ozone_airmass = 0;
    BandValues extinction_mag{};
};

void sky_model_extinction(SkyBrightnessData& sky);

/// Adds up airglow, moonlight, and twilight or daylight toward the object.
void sky_model_brightness(SkyBrightnessData& sky);

/// The extinction toward the object, with an air mass of its own for each layer of the atmosphere.
void sky_model_airmass_variant(SkyBrightnessData& sky);

/// The faintest star that the naked eye sees there, after all three steps.
double sky_model_limiting_magnitude(const SkyBrightnessData& sky);

/// Between the model's unit of surface brightness and magnitudes per square arcsecond.
double sky_brightness_to_magnitude(double brightness);
double magnitude_to_sky_brightness(double magnitude);

}  // namespace zelvanor
