/*
 * Fits numbers into fixed widths by giving up decimals as they grow, then by changing the unit or
 * adding a prefix letter, and at last by printing filler characters, so that the columns stay
 * aligned.
 */
#include "output/ephemeris/column_fields.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/quantity_text.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

struct FieldRange {
    double up_to;
    int decimals;
};

/// `value` with the decimals of the first range that holds its size; nothing when none does.
std::optional<std::string> fitted_field(double value, int width, std::initializer_list<FieldRange> ranges) {
    // The first match wins, so ranges must be listed from small to large. A NaN matches none and
    // ends as filler.
    for (const FieldRange& range : ranges)
        if (std::fabs(value) <= range.up_to)
            return format_text("%*.*f", width, range.decimals, value);
    return std::nullopt;
}

std::string magnitude_number(double magnitude, MagnitudeForm form) {
    // Above 99.8 one decimal is dropped to keep the width: with two digits, 100 prints as 100.0.
    if (form.digits > 1)
        return format_text(" %*.*f", form.digits + 3, form.digits - (magnitude > 99.8 ? 1 : 0), magnitude);
    if (form.in_shadow)
        return " Sha ";
    if (magnitude > -9.9 && magnitude < 99)
        return format_text(" %4.1f", magnitude);
    return format_text(" %3d ", saturating_int(std::round(magnitude)));
}

}  // namespace

std::string sky_rate_field(double rate) {
    return fitted_field(rate, 7, {{99.9, 3}, {999, 2}, {9999, 1}, {999999, 0}}).value_or("-------");
}

std::string speed_field(double km_per_second) {
    if (const auto text = fitted_field(km_per_second, 7, {{9.999, 3}, {99.999, 2}, {999.9, 1}, {999999, 0}}))
        return *text;
    // The 'c' takes the seventh character: 2,997,925 km/s prints as 10.0c.
    const auto in_c = fitted_field(km_per_second / kSpeedOfLightKmPerSecond, 6, {{99.999, 1}, {999999, 0}});
    return in_c ? *in_c + 'c' : " !!!!!!";
}

std::string radar_snr_field(double snr) {
    constexpr double kLargestShown = 9.99e23;
    if (const auto text = fitted_field(snr, 4, {{9.99, 2}, {99.9, 1}, {9999, 0}}))
        return *text;
    double scaled = snr;
    for (const char prefix : kLargePrefixes) {
        scaled /= 1000;
        // The limit of 9.9 keeps rounding from producing a four-character 10.0. Larger values are
        // cut, not rounded, and negative ones fall through to the filler.
        if (scaled >= 0 && scaled < 999 && snr <= kLargestShown)
            return scaled < 9.9 ? format_text("%3.1f%c", scaled, prefix)
                                : format_text("%3u%c", static_cast<unsigned>(scaled), prefix);
    }
    return "!!!!";
}

std::string magnitude_field(double magnitude, MagnitudeForm form) {
    std::string text = magnitude_number(magnitude, form);
    if (form.doubtful) {
        text.back() = '?';
        if (char& before = text[text.size() - 2]; before == '.')
            before = '?';
    }
    return text;
}

}  // namespace zelvanor
