#include "lib/support/quantity_text.h"

#include <cmath>
#include <optional>

#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kLargestKilometres = 999999;
constexpr double kLargestAu = 9999.999;
constexpr std::string_view kSmallPrefixes = "munpfazyrq";
constexpr std::string_view kDefaultMotionUnit = "'/hr";
constexpr size_t kMotionLabelLength = 6;
constexpr size_t kDistanceWidth = 7;

std::string metric_text(double km) {
    if (km < 0.0099)
        return format_text("%5.0fmm", km * 1e6);
    if (km < 0.099)
        return format_text("%5.0fcm", km * 1e5);
    if (km < 99)
        return format_text("%6.0fm", km * 1000);
    return km < 999 ? format_text("%6.1fk", km) : format_text("%7.0f", km);
}

std::string light_year_text(double light_years) {
    if (light_years <= 9999.9) {
        const int decimals = light_years > 99.999 ? 0 : light_years > 9.999 ? 1 : light_years > 0.999 ? 2 : 3;
        return format_text("%5.*fLY", decimals, light_years);
    }
    for (const char prefix : kLargePrefixes) {
        light_years /= 1000;
        if (light_years <= 999)
            return format_text("%4.*f%cLY", light_years < 9.9 ? 1 : 0, light_years, prefix);
    }
    return " <HUGE>";
}

std::string au_text(double au) {
    const int decimals = au > 999.999 ? 1 : au > 99.999 ? 2 : au > 9.999 ? 3 : au > 0.99 ? 4 : 5;
    return format_text("%7.*f", decimals, au);
}

std::string prefixed_small_text(double size) {
    size_t steps = 0;
    for (; size < 0.99 && steps <= kSmallPrefixes.size(); ++steps)
        size *= 1000;
    const char prefix = steps <= kSmallPrefixes.size() ? kSmallPrefixes[steps - 1] : ' ';
    return format_text("%4.*f%c", size < 9.9 ? 1 : 0, size, prefix);
}

std::string motion_size_text(double size, int flags) {
    const bool precise = (flags & (kMotionPrecise | kMotionSiPrefixes)) != 0;
    if (!(size <= 999 * kArcsecPerDegree))
        return " Err!";
    if (size > 999 * 60)
        return format_text("%4.0fd", size / kArcsecPerDegree);
    if (size > 9999)
        return format_text("%4.0f'", size / 60);
    if (size > 99)
        return format_text("%5.0f", size);
    if (size > 0.99)
        return format_text("%5.*f", precise && size < 9.99 ? 2 : 1, size);
    if (size < 0.00999 && (flags & kMotionSiPrefixes) != 0)
        return prefixed_small_text(size);
    std::string text = format_text("%5.*f", precise ? 3 : 2, size);
    text[text.find('.') - 1] = ' ';
    return text;
}

}  // namespace

std::string distance_to_text(double au, DistanceUnit unit) {
    if (au < 0)
        return " <NEG!>";
    const double km = std::fabs(au) * kKmPerAu;
    const bool by_size = unit == DistanceUnit::kBySize;
    if (by_size && km < kLargestKilometres)
        return metric_text(km);
    std::string text =
        by_size && au > kLargestAu ? light_year_text(km / kKmPerLightYear) : au_text(std::fabs(au));
    if (text.size() > kDistanceWidth)
        return " <HUGE>";
    if (text.front() == '0')
        text.front() = ' ';
    return text;
}

std::string format_motion_value(double value, int flags) {
    if ((flags & kMotionSixDecimals) != 0)
        return format_text(" %+8.6f", value);
    const std::string size = motion_size_text(std::fabs(value), flags);
    return size + (text_to_double(size) == 0 ? ' ' : value > 0 ? '+' : '-');
}

std::optional<double> time_unit_to_seconds(char letter) {
    constexpr struct {
        char letter;
        double seconds;
    } kUnits[] = {{'s', 1},
                  {'m', kSecondsPerMinute},
                  {'h', kSecondsPerHour},
                  {'d', kSecondsPerDay},
                  {'w', 7 * kSecondsPerDay},
                  {'y', kDaysPerYear * kSecondsPerDay}};
    for (const auto& unit : kUnits)
        if (unit.letter == letter)
            return unit.seconds;
    return std::nullopt;
}

MotionUnit motion_unit_factor() {
    const std::string_view label = slice(get_setting("MOTION_UNITS"), 0, kMotionLabelLength);
    const bool milli = label.starts_with('m');
    const std::string_view unit = slice(label, milli ? 1 : 0);
    const std::optional<double> seconds = time_unit_to_seconds(char_at(unit, 2));
    if (char_at(unit, 1) != '/' || !seconds)
        return {1, std::string(kDefaultMotionUnit)};
    const double per_arcminute = unit[0] == '"' ? 60 : unit[0] == 'd' ? 1 / 60.0 : 1;
    return {per_arcminute * (milli ? 1000 : 1) * *seconds / kSecondsPerHour, std::string(label)};
}

}  // namespace zelvanor
