/*
 * Models extinction and sky brightness in five bands, with all the steps working on one
 * SkyBrightnessData. The extinction step turns the site, weather, date, Sun and Moon into
 * coefficients and transmitted shares for each band. The brightness and air mass steps apply these
 * toward the object, in the bands that the mask asks for. The limiting magnitude needs both
 * results in V. The extinction step reads nothing about the object, so one call serves many
 * directions under the same sky.
 */
#include "output/ephemeris/sky_model.h"

#include <algorithm>
#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

struct BandModel {
    double rayleigh, aerosol, ozone, water;  ///< factors on each cause of extinction
    double dark_sky;
    double zero_point;  ///< magnitude of unit brightness
    double moon_color;  ///< this band minus V
    double sun_mag;
};

// Rows follow the order of Band, which indexes them. V has 1 for Rayleigh and aerosol, so the
// other rows scale the V extinction.
constexpr BandModel kBandModels[kBandCount] = {
    {5.155601, 1.704083, 0.0, 0.074, 8e-14, -10.93, 1.36, -25.96},
    {2.441406, 1.336543, 0.0, 0.045, 7e-14, -10.45, 0.91, -26.09},
    {1.0, 1.0, 0.031, 0.031, 1e-13, -11.05, 0.0, -26.74},
    {0.381117, 0.730877, 0.008, 0.02, 1e-13, -11.9, -0.76, -27.26},
    {0.13947, 0.527177, 0.0, 0.015, 3e-13, -12.7, -1.17, -27.55},
};

constexpr double kGasScaleHeight = 8200;                  // metres
constexpr double kAerosolScaleHeight = 1500;              // metres
constexpr double kOzoneLayerRadius = 1.0031357792411415;  // Earth radii: 20 km up
constexpr double kHorizonAirmass = 40;
constexpr double kSurfaceBrightnessZeroPoint = 11.055;
constexpr double kBrightnessPerNanolambert = 1.11e-15;

// The shift binds before the &. Mask 4 asks for V alone, as 4 >> 2 is 1.
bool is_wanted(const SkyBrightnessData& sky, int band) {
    return (sky.band_mask >> band & 1) != 0;
}

double airmass_at(double zenith_distance) {
    const double c = std::cos(zenith_distance);
    // The formula tends to 1 / 0.025 = 40 at the horizon, the same value as kHorizonAirmass, so
    // there is no jump as an object sets.
    return c > 0 ? 1 / (c + 0.025 * std::exp(-11 * c)) : kHorizonAirmass;
}

/// How much humid air swells the aerosols.
double aerosol_growth(double humidity) {
    // The logarithm is usable just between these bounds: at 100 it is 0 and would be divided by.
    // Humidity 50 gives (1 + 0.32 / 0.693) to the power 1.33, about 1.66.
    if (humidity <= 0)
        return 1;
    return std::pow(humidity < 100 ? 1 - 0.32 / std::log(humidity / 100) : 1e6, 1.33);
}

double moon_magnitude(double elongation) {
    // Phase is 0 at full Moon, where the elongation is 180 degrees. At 90 degrees the magnitude is
    // -12.73 + 2.34 + 0.26 = -10.13.
    const double phase_degrees = std::fabs(std::remainder(180 - elongation * kDegreesPerRadian, 360));
    return -12.73 + 0.026 * phase_degrees + 4e-9 * square(square(phase_degrees));
}

/// Mie, aureole and Rayleigh scattering at an angle from the source.
double scattering_at(double angle) {
    const double degrees = angle * kDegreesPerRadian;
    return std::pow(10, 6.15 - degrees / 40) + 6.2e7 / square(degrees) +
           (square(std::cos(angle)) + 1.06) * 229086;
}

/// Light of the Sun or the Moon scattered once or many times, for an atmosphere that lets nothing through.
double scattered_light(double magnitude, double path, double scattering) {
    // The path is the share of light that arrives directly. It weights the angle-dependent single
    // scattering, and the rest gets a constant: a path of 0.8 gives 88000 + 0.8 * scattering.
    return flux_ratio(magnitude + 43.27) * ((1 - path) * 440000 + path * scattering);
}

double twilight(const SkyBrightnessData& sky, int band) {
    const BandModel& model = kBandModels[band];
    const double sun_altitude = 90 - sky.sun_zenith_dist * kDegreesPerRadian;
    // Each degree that the Sun sinks adds one magnitude, so twilight fades by a factor of about
    // 2.5 per degree. Dividing by k needs the extinction step to have run.
    const double magnitude = model.sun_mag - model.zero_point + 32.5 - sun_altitude -
                             sky.object_zenith_dist / (kTwoPi * sky.k[band]);
    return flux_ratio(magnitude) * 100 / (sky.sun_distance * kDegreesPerRadian) *
           (1 - flux_ratio(sky.k[band]));
}

}  // namespace

void sky_model_extinction(SkyBrightnessData& sky) {
    // Zero at the start of March and a quarter turn at the start of June. The sine of the latitude
    // reverses the aerosol season in the south.
    const double season = (sky.month - 3) * kPi / 6;
    // The share of the air that lies above the site: about 0.37 at 8200 metres.
    const double air_above = std::exp(-sky.height / kGasScaleHeight);
    const double rayleigh = 0.1066 * air_above;
    const double ozone = ((sky.latitude * std::cos(season) - std::cos(3 * sky.latitude)) * 0.4 + 3) / 3;
    const double water = 0.94 * (sky.humidity / 100) * std::exp(sky.temperature / 15) * air_above;
    const double aerosol = 0.1 * std::exp(-sky.height / kAerosolScaleHeight) * aerosol_growth(sky.humidity) *
                           (1 + std::sin(season) * std::sin(sky.latitude));

    // An 11-year wave that peaks at 1.3 in 1992 and falls to 0.7 at 1997.5.
    sky.solar_cycle = 1 + 0.3 * std::cos(kTwoPi * (sky.year - 1992) / 11);
    sky.moon_airmass = airmass_at(sky.moon_zenith_dist);
    sky.sun_airmass = airmass_at(sky.sun_zenith_dist);
    sky.moon_mag = moon_magnitude(sky.moon_elongation);
    for (int band = 0; band < kBandCount; ++band) {
        const BandModel& model = kBandModels[band];
        sky.k_rayleigh[band] = rayleigh * model.rayleigh;
        sky.k_aerosol[band] = aerosol * model.aerosol;
        sky.k_ozone[band] = ozone * model.ozone;
        sky.k_water[band] = water * model.water;
        // The sum must be complete before the two paths below use it. Neither path depends on
        // moon_mag, so dimming the Moon afterwards leaves them valid.
        sky.k[band] = sky.k_rayleigh[band] + sky.k_aerosol[band] + sky.k_ozone[band] + sky.k_water[band];
        sky.moon_path[band] = flux_ratio(sky.k[band] * sky.moon_airmass);
        sky.sun_path[band] = flux_ratio(sky.k[band] * sky.sun_airmass);
    }
}

void sky_model_brightness(SkyBrightnessData& sky) {
    sky.object_airmass = airmass_at(sky.object_zenith_dist);
    // The glowing layer is seen at a slant: the factor is 1 overhead and 0.4 + 0.6 / 0.2 = 3.4 at
    // the horizon.
    const double airglow_depth = 0.4 + 0.6 / std::sqrt(1 - 0.96 * square(std::sin(sky.object_zenith_dist)));
    const double moon_scattering = scattering_at(sky.moon_distance);
    const double sun_scattering = scattering_at(sky.sun_distance);
    // Stays 1 while the Moon is up, then falls smoothly: one degree below the horizon leaves about
    // 0.17.
    const double moonset_fading = std::exp(100 * std::min(0.0, kHalfPi - sky.moon_zenith_dist));
    for (int band = 0; band < kBandCount; ++band) {
        // A band that is not asked for keeps its earlier brightness.
        if (!is_wanted(sky, band))
            continue;
        const BandModel& model = kBandModels[band];
        const double transmitted = flux_ratio(sky.k[band] * sky.object_airmass);
        const double airglow = transmitted * model.dark_sky * sky.solar_cycle * airglow_depth;
        const double moonlight = (1 - transmitted) * moonset_fading *
                                 scattered_light(sky.moon_mag + model.moon_color - model.zero_point,
                                                 sky.moon_path[band], moon_scattering);
        const double daylight = (1 - transmitted) * scattered_light(model.sun_mag - model.zero_point,
                                                                    sky.sun_path[band], sun_scattering);
        // The sum is in linear units, not magnitudes. The twilight term keeps growing as the Sun
        // climbs, so taking the smaller one hands over to daylight.
        sky.brightness[band] = airglow + moonlight + std::min(twilight(sky, band), daylight);
    }
}

void sky_model_airmass_variant(SkyBrightnessData& sky) {
    const double c = std::cos(sky.object_zenith_dist);
    // At the horizon these reach about 35 for gas, 81 for the low aerosols and 13 for ozone. The
    // ozone radius is above 1, which keeps the square root away from zero there. Water shares the
    // Rayleigh air mass.
    sky.rayleigh_airmass = 1 / (c + 0.0286 * std::exp(-10.5 * c));
    sky.aerosol_airmass = 1 / (c + 0.0123 * std::exp(-24.5 * c));
    sky.ozone_airmass = 1 / std::sqrt(1 - square(std::sin(sky.object_zenith_dist) / kOzoneLayerRadius));
    for (int band = 0; band < kBandCount; ++band)
        if (is_wanted(sky, band))
            sky.extinction_mag[band] = (sky.k_rayleigh[band] + sky.k_water[band]) * sky.rayleigh_airmass +
                                       sky.k_aerosol[band] * sky.aerosol_airmass +
                                       sky.k_ozone[band] * sky.ozone_airmass;
}

double sky_model_limiting_magnitude(const SkyBrightnessData& sky) {
    const double nanolamberts = sky.brightness[kBandV] / kBrightnessPerNanolambert;
    // Brighter skies use the constants for day vision, darker ones those for night vision. As the
    // sky's brightness nears zero the night threshold tends to 1.5849e-10, which gives 24.5 -
    // 16.57 = 7.93 before extinction.
    const bool day_vision = nanolamberts > 1500;
    const double threshold = day_vision ? 4.4668e-9 * square(1 + std::sqrt(1.2589e-6 * nanolamberts))
                                        : 1.5849e-10 * square(1 + std::sqrt(0.012589 * nanolamberts));
    return -16.57 - 2.5 * std::log10(threshold) - sky.extinction_mag[kBandV];
}

double sky_brightness_to_magnitude(double brightness) {
    // A brightness of 1e-13 gives 32.5 - 11.055 = 21.445, and magnitude_to_sky_brightness turns
    // that back into 1e-13.
    return -2.5 * std::log10(brightness) - kSurfaceBrightnessZeroPoint;
}

double magnitude_to_sky_brightness(double magnitude) {
    return flux_ratio(magnitude + kSurfaceBrightnessZeroPoint);
}

}  // namespace zelvanor
