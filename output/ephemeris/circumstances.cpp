/*
 * Judges, for one ephemeris step, how the object stands in the sky and what hinders observing it.
 * The places of object, Sun and Moon are found first, for the observer's site or, for an observer
 * at a body's centre, for a site chosen to suit. Limits of the instrument, the Moon's disc and the
 * horizon then decide the obstacle letter, and a sky model gives brightness, air mass and colour
 * when the object is up. The star field counts twice, as added glow and as crowding. A second
 * entry point gives the sky at an ideal site, without regard to any instrument.
 */
#include "output/ephemeris/circumstances.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lib/bodies/body_numbers.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "output/ephemeris/sky_image.h"
#include "output/ephemeris/sky_model.h"

namespace zelvanor {
namespace {

constexpr double kOptimalSiteHeight = 1000;  // metres
constexpr double kWhite = 255;

using Rgb = std::array<int, 3>;
constexpr Rgb kGroundColor{0x8a, 0x6e, 0x45};
constexpr Rgb kOffLimitsColor{0xf9, 0x73, 0x06};

/// The place whose horizon counts, and what stands above it.
struct SkySite {
    double latitude = 0;
    double height = 0;
    SkyPlaces places;
};

// The places are filled in the order object, Sun, Moon, which the fixed values must follow too.
SkySite sky_site(const EphemerisStep& step, const Lighting& light, LonLat place, double height) {
    const int body = step.station.planet_no;
    // At the centre of another body no horizon applies. The object is put at the zenith and Sun
    // and Moon at the nadir, so the steps that follow see a dark sky with nothing in the way.
    if (is_body_center(step.station) && body != kEarth)
        return {place.lat, height, {{.altitude = 90}, {.altitude = -90}, {.altitude = -90}}};
    const auto alt_az = [&](const Vec3& v) { return get_alt_az_of_body(body, v, place, step.time.utc); };
    // The observer's position is counted from the Sun, so its negative points to the Sun.
    return {place.lat,
            height,
            {alt_az(step.nominal().topocentric.position), alt_az(-step.observer.position),
             alt_az(light.to_moon)}};
}

LonLat optimal_site_of(const EphemerisStep& step) {
    return optimal_site(-step.observer.position, step.nominal().topocentric.position, step.time.utc);
}

SkySite observers_site(const EphemerisStep& step, const Lighting& light) {
    const StationRecord& station = step.station;
    return is_body_center(station) ? sky_site(step, light, optimal_site_of(step), 0)
                                   : sky_site(step, light, {station.lon, station.lat}, station.alt);
}

// The first limit that is broken decides the letter, so the order of the tests is a ranking:
// horizon, elongation, declination, hour angle. Values equal to a bound are allowed. Elongation
// and declination come in radians and are compared in degrees.
char limit_letter(const AltAz& object, double elongation, double dec, const ScopeDetails& scope) {
    const auto outside = [](double degrees, double low, double high) {
        return degrees < low || degrees > high;
    };
    if (horizon_altitude_at(object.altitude, object.azimuth, scope))
        return 'a';
    if (outside(elongation * kDegreesPerRadian, scope.min_elong, scope.max_elong))
        return 'e';
    if (outside(dec * kDegreesPerRadian, scope.min_dec, scope.max_dec))
        return 'd';
    return outside(object.hour_angle, scope.min_ha, scope.max_ha) ? 'h' : ' ';
}

char lunar_disc_letter(const Lighting& light, double delta) {
    const double moon_distance = vec3_length(light.to_moon);
    // The small angle times the Moon's distance gives the offset from the centre of its disc. At
    // 384,400 km the disc ends near 0.0045 radians.
    if (light.moon_separation * moon_distance >= kMoonRadiusAu)
        return ' ';
    // Lower case means that the object is nearer than the Moon and passes in front of it; upper
    // case means that it is behind.
    return delta < moon_distance ? 'l' : 'L';
}

// The rows run from high to low, so the first one exceeded is the right one: a Sun at -7 degrees
// fails 0 and -6 but exceeds -12, which gives 'N'. The Moon is considered only when the Sun is at
// -18 or lower.
char sun_or_moon_letter(const SkyPlaces& places, double moon_elongation) {
    constexpr struct {
        double above;
        char letter;
    } kSunAltitudes[] = {{0, '*'}, {-6, 'C'}, {-12, 'N'}, {-18, 'A'}};
    for (const auto& row : kSunAltitudes)
        if (places.sun.altitude > row.above)
            return row.letter;
    if (places.moon.altitude <= 0)
        return ' ';
    // Beyond 90 degrees from the Sun the Moon is more than half lit.
    return moon_elongation > kHalfPi ? 'M' : 'm';
}

SkyBrightnessData model_sky(const SkySite& site, const Lighting& light, double jd,
                            const SkySettings& settings) {
    constexpr double kAssumedCelsius = 20, kAssumedHumidity = 20;
    const auto zenith_distance = [](const AltAz& place) { return (90 - place.altitude) * kRadiansPerDegree; };
    SkyBrightnessData sky;
    sky.moon_zenith_dist = zenith_distance(site.places.moon);
    sky.sun_zenith_dist = zenith_distance(site.places.sun);
    sky.object_zenith_dist = zenith_distance(site.places.object);
    sky.moon_elongation = light.moon_elongation;
    sky.moon_distance = light.moon_separation;
    sky.sun_distance = light.elongation;
    sky.height = site.height;
    sky.latitude = site.latitude;
    sky.temperature = kAssumedCelsius;
    sky.humidity = kAssumedHumidity;
    sky.year = jd_to_year(jd);
    // The fraction of the year becomes a month counted from 1, so 0.5 gives 7.
    sky.month = 1 + 12 * (sky.year - std::floor(sky.year));
    sky_model_extinction(sky);
    // A larger magnitude is a fainter Moon. The dimming has to be added before the brightness is
    // computed, or the eclipse would not darken the sky.
    if (settings.lunar_eclipses)
        sky.moon_mag += lunar_eclipse_dimming(jd);
    sky_model_brightness(sky);
    return sky;
}

/// Adds the site's own dark sky, which brightens with the air mass, and the light of the Milky Way.
void add_background_glow(SkyBrightnessData& sky, double image_value, const ScopeDetails& scope,
                         const SkySettings& settings) {
    constexpr BandValues kShareInBand{0.01, 0.01, 0.2, 1, 1};
    // Magnitudes are logarithmic, so they are turned into brightness before being added. Dividing
    // by the cosine doubles the glow at 60 degrees from the zenith. The object must be above the
    // horizon, since the cosine reaches zero there.
    double glow = magnitude_to_sky_brightness(scope.zenith_sky_brightness) / std::cos(sky.object_zenith_dist);
    if (settings.galactic_addendum != 0)
        glow += magnitude_to_sky_brightness(settings.galactic_addendum) * image_value / kWhite;
    for (int band = 0; band < kBandCount; ++band)
        sky.brightness[band] += kShareInBand[band] * glow;
}

SkyConditions conditions_of(const SkyBrightnessData& sky) {
    return {sky_brightness_to_magnitude(sky.brightness[kBandR]), sky.object_airmass};
}

// Each channel is scaled between two logarithms of brightness and held within 0 to 255. For red, a
// logarithm of -8.7 lies halfway from -12.4 to -5 and gives half of full intensity. A brightness
// of zero ends as black.
Rgb sky_color(const BandValues& brightness) {
    const auto level = [&](Band band, double log_of_black, double log_of_white) {
        const double share = (std::log10(brightness[band]) - log_of_black) / (log_of_white - log_of_black);
        return saturating_int(std::clamp(share * kWhite, 0., kWhite));
    };
    return {level(kBandR, -12.4, -5), level(kBandV, -13, -7), level(kBandB, -13.5, -7)};
}

/// Greys the colour by the richness of the star field, and returns the letter for it.
char mark_crowding(double image_value, Rgb& color) {
    constexpr double kLeastImageValue = 15, kGreyPerImageValue = 100. / 256;
    constexpr double kRichGrey = 25, kVeryRichGrey = 60;
    if (image_value <= kLeastImageValue)
        return ' ';
    // An image value of 128 gives a grey of 50 and the letter 'g'; 'G' needs a value above 153.6.
    // The grey only lifts darker channels, so a bright sky keeps its colour.
    const double grey = image_value * kGreyPerImageValue;
    for (int& level : color)
        level = std::max(level, saturating_int(std::round(grey)));
    return grey > kVeryRichGrey ? 'G' : grey > kRichGrey ? 'g' : ' ';
}

}  // namespace

// Lunar eclipses are taken into account unless NO_LUNAR_ECLIPSES holds some text, whatever that
// text says.
SkySettings read_sky_settings() {
    return {setting_as_double("GALACTIC_ADDENDUM"), get_setting("NO_LUNAR_ECLIPSES").empty()};
}

Circumstances compute_circumstances(const EphemerisStep& step, const Lighting& light,
                                    const ScopeDetails& scope, const SkySettings& settings) {
    const SkySite site = observers_site(step, light);
    const double altitude = site.places.object.altitude, image_value = sky_image_value_at(step);
    const char limit =
        limit_letter(site.places.object, light.elongation, step.nominal().direction.dec, scope);

    Circumstances result;
    result.places = site.places;
    result.sun_or_moon = sun_or_moon_letter(site.places, light.moon_elongation);
    // A limit of the instrument outranks the Moon's disc, which is looked at only when no limit is
    // broken.
    result.obstacle = limit != ' ' ? limit : lunar_disc_letter(light, step.nominal().delta);
    Rgb color = limit != ' ' ? kOffLimitsColor : Rgb{};
    // The model and the glow need an object above the horizon. Otherwise `result.sky` keeps its
    // default values.
    if (altitude > 0) {
        SkyBrightnessData sky = model_sky(site, light, step.time.tt, settings);
        add_background_glow(sky, image_value, scope, settings);
        result.sky = conditions_of(sky);
        color = sky_color(sky.brightness);
    } else if (altitude < 0 && result.obstacle != ' ') {
        // Being below the horizon replaces the letter found before, whichever limit gave it.
        result.obstacle = 'B';
        color = kGroundColor;
    }
    // Crowding is of interest only where the object can be observed, so an obstacle suppresses
    // both its letter and its grey.
    if (result.obstacle == ' ')
        result.crowding = mark_crowding(image_value, color);
    // Red takes the highest of the three bytes: the ground colour becomes 0x8a6e45. Each channel
    // must fit in eight bits.
    result.color = static_cast<std::uint32_t>(color[0] << 16 | color[1] << 8 | color[2]);
    return result;
}

// Leaves out the background glow, which depends on an instrument's own dark sky. Default
// conditions come back when the object is not above the horizon even at this site.
SkyConditions optimal_site_sky(const EphemerisStep& step, const Lighting& light,
                               const SkySettings& settings) {
    const SkySite site = sky_site(step, light, optimal_site_of(step), kOptimalSiteHeight);
    if (site.places.object.altitude <= 0)
        return {};
    return conditions_of(model_sky(site, light, step.time.tt, settings));
}

double sky_image_value_at(const EphemerisStep& step) {
    const RaDec& direction = step.nominal().direction;
    return get_sky_image_value(direction.ra * kDegreesPerRadian, direction.dec * kDegreesPerRadian);
}

}  // namespace zelvanor
