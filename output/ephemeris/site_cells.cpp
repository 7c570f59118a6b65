/// The cells of column_cells.h that depend on the site's sky and instruments.

#include <cmath>
#include <optional>

#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "output/ephemeris/column_cells.h"
#include "output/ephemeris/column_fields.h"
#include "output/ephemeris/exposure.h"

namespace zelvanor {
namespace {

constexpr double kLongestExposure = 99999;  // seconds

// The sign is chosen before rounding, so -0.3 still shows as "-00". An altitude of 12.6 gives
// "+13" in the main text and 12.6000 in the other.
ColumnCell altitude_cell(const AltAz& place) {
    return {format_text(" %c%02d", place.altitude > 0 ? '+' : '-',
                        saturating_int(std::round(std::fabs(place.altitude)))),
            format_text(" %8.4f", place.altitude)};
}

ColumnCell azimuth_cell(const AltAz& place) {
    return {format_text(" %03d", saturating_int(std::round(place.azimuth))),
            format_text(" %8.4f", place.azimuth)};
}

/// The site's telescope under a sky; nothing when the object has set or its brightness is not known.
std::optional<ScopeDetails> scope_under(const ObservablesRow& row, const SkyConditions& sky) {
    if (!sky.is_above_horizon() || row.setup.abs_mag == 0)
        return std::nullopt;
    // Works on a copy, because the setup is shared by the rows while the sky brightness and air
    // mass belong to this one.
    ScopeDetails scope = row.setup.scope;
    scope.sky_brightness = sky.brightness;
    scope.airmass = sky.airmass;
    return scope;
}

std::optional<double> exposure_seconds(const ObservablesRow& row, const SkyConditions& sky) {
    const std::optional<ScopeDetails> scope = scope_under(row, sky);
    const double seconds =
        scope ? exposure_for_snr(*scope, row.setup.wanted_snr, row.light.magnitude) : kNoExposureResult;
    // Also turns NaN into nothing, since it fails both comparisons. kNoExposureResult must stay
    // outside this range for a missing scope to come out as nothing.
    return seconds >= 0 && seconds <= kLongestExposure ? std::optional(seconds) : std::nullopt;
}

// Dropping the decimal from 999 on keeps the field at five characters: 998.96 gives "999.0" and
// 1234.6 gives " 1235" after the leading space.
std::string exposure_field(double seconds) {
    return format_text(" %5.*f", seconds < 999 ? 1 : 0, seconds);
}

// For the second text of the cell, where a missing value is a word instead of dashes.
std::string exposure_word(std::optional<double> seconds) {
    return seconds ? format_text(" %.1f", *seconds) : " null";
}

}  // namespace

// Joins the matching halves, so each text holds the altitude followed by the azimuth.
ColumnCell alt_az_cell(const ObservablesRow& row) {
    const ColumnCell altitude = altitude_cell(row.site.places.object);
    const ColumnCell azimuth = azimuth_cell(row.site.places.object);
    return {altitude.main + azimuth.main, altitude.alt + azimuth.alt};
}

ColumnCell sun_altitude_cell(const ObservablesRow& row) {
    return altitude_cell(row.site.places.sun);
}

ColumnCell sun_azimuth_cell(const ObservablesRow& row) {
    return azimuth_cell(row.site.places.sun);
}

ColumnCell moon_altitude_cell(const ObservablesRow& row) {
    return altitude_cell(row.site.places.moon);
}

ColumnCell moon_azimuth_cell(const ObservablesRow& row) {
    return azimuth_cell(row.site.places.moon);
}

ColumnCell visibility_cell(const ObservablesRow& row) {
    const Circumstances& site = row.site;
    // Always two characters: an obstacle hides the crowding letter, and the Sun or Moon letter
    // comes second. With no obstacle, crowding 'c' and 'm' for the other, the result is "cm".
    const std::string letters{site.obstacle != ' ' ? site.obstacle : site.crowding, site.sun_or_moon};
    return {(row.setup.colored ? format_text(" $%06x", site.color) : " ") + letters,
            is_blank(letters) ? " - " : ' ' + letters};
}

ColumnCell sky_brightness_cell(const ObservablesRow& row) {
    const std::string color = format_text(" %06x", row.site.color);
    // Written as a negated comparison so that NaN is treated as missing, together with values too
    // large for the column. The color is given in either case.
    if (!(row.site.sky.brightness <= 99.9))
        return {row.setup.computer_friendly ? " 99.99" : " --.--", "  null" + color};
    const std::string text = format_text(" %5.2f", row.site.sky.brightness);
    return {text, text + color};
}

ColumnCell galactic_confusion_cell(const ObservablesRow& row) {
    // Scales the image's 0 to 255 down to 0 to 99, so that the main text fits two digits: 128
    // becomes 49.694 and shows as 50.
    const double confusion = sky_image_value_at(row.step) * 99 / 255;
    return {format_text(" %02.0f", confusion), format_text(" %6.3f", confusion)};
}

ColumnCell snr_cell(const ObservablesRow& row) {
    const std::optional<ScopeDetails> scope = scope_under(row, row.site.sky);
    const double snr =
        scope ? snr_for_exposure(*scope, row.light.magnitude, row.setup.exposure_seconds) : kNoExposureResult;
    // The negation catches NaN as well as a negative result. Both mean that there is no ratio to
    // show.
    if (!(snr >= 0))
        return {row.setup.computer_friendly ? " 99999" : " --.--", "  null"};
    // Up to 99 there are two decimals, above that none: 45.678 gives "45.68" and 123.4 gives
    // "123".
    const std::string text = format_text(" %5.*f", snr > 99 ? 0 : 2, snr);
    return {text, text};
}

ColumnCell exposure_time_cell(const ObservablesRow& row) {
    constexpr double kNoExposureNumber = 99999.9;
    const std::optional<double> here = exposure_seconds(row, row.site.sky);
    // The same object and telescope under the sky that optimal_site_sky returns. It appears just
    // in the second text, after the value for this site; the main text depends on this site alone.
    const std::optional<double> at_best =
        exposure_seconds(row, optimal_site_sky(row.step, row.light, row.setup.sky));
    return {here || row.setup.computer_friendly ? exposure_field(here.value_or(kNoExposureNumber)) : " -----",
            exposure_word(here) + exposure_word(at_best)};
}

ColumnCell radar_snr_cell(const ObservablesRow& row) {
    const ObservablesSetup& setup = row.setup;
    const std::string text =
        row.site.places.object.altitude < 0 || !setup.radar || setup.abs_mag == 0
            ? "  n/a"
            : ' ' + radar_snr_field(radar_snr(*setup.radar, setup.abs_mag, row.step.nominal().delta));
    return {text, text};
}

}  // namespace zelvanor
