#include "output/elements/element_records.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/residuals.h"
#include "lib/orbits/designation.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/time/fractional_date.h"
#include "lib/time/time_scales.h"
#include "obs/observation_range.h"
#include "output/elements/element_block.h"
#include "output/elements/observation_summary.h"

namespace zelvanor {
namespace {

constexpr size_t kMpcorbLineLength = 202;

/// At most `kept` bytes of the text, splitting no character, in a field of `width` bytes.
std::string text_field(std::string_view text, size_t kept, size_t width) {
    return fixed_width(utf8_cut(text, kept), width);
}

/// One decimal fewer than `decimals` for each power of ten by which `value` exceeds `limit`.
int decimals_that_fit(double value, double limit, int decimals) {
    for (; value > limit && decimals > 0; value /= 10)
        --decimals;
    return decimals;
}

/// 0h of the date of `jd`; a few seconds before midnight count as the next day.
double start_of_day(double jd) {
    constexpr double kMidnightTolerance = 0.0001;
    return std::floor(jd + 0.5 + kMidnightTolerance) - 0.5;
}

std::string packed_date(double jd) {
    const FractionalDate date = jd_to_date_with_fraction(jd);
    const char century = date.year >= 0 && date.year < 6200 ? base62_char(date.year / 100) : '~';
    return format_text("%c%02d%X%c", century, std::abs(date.year) % 100, date.month,
                       base62_char(static_cast<int>(date.day)));
}

/// YYYYMMDD
std::string numeric_date(double jd) {
    const FractionalDate date = jd_to_date_with_fraction(start_of_day(jd));
    return format_text("%04d%02d%02d", date.year, date.month, static_cast<int>(date.day));
}

std::string designation_field(std::string_view packed_id) {
    constexpr size_t kWidth = 8;
    constexpr size_t kPackedNumberLength = 5;
    const std::string_view text = trim(packed_id);
    const std::string_view word = text.substr(0, text.find(' '));
    return text_field(word, word.size() == kPackedDesignationLength ? kPackedNumberLength : kWidth, kWidth);
}

/// Columns 9 to 103.
std::string orbit_columns(const ElementsRecord& elements) {
    const double epoch = start_of_day(elements.epoch);
    const double mean_anomaly = elements.mean_anomaly + (epoch - elements.epoch) / elements.t0;
    return format_text("%5.2f %5.2f %s%10.5f%11.5f%11.5f%11.5f%11.7f%12.8f%12.*f",
                       std::clamp(elements.abs_mag, -9.9, 99.9), asteroid_slope_g, packed_date(epoch).c_str(),
                       degrees_0_to_360(mean_anomaly), degrees_0_to_360(elements.arg_per),
                       degrees_0_to_360(elements.asc_node), degrees_0_to_360(elements.incl), elements.ecc,
                       kDegreesPerRadian / elements.t0, decimals_that_fit(elements.major_axis, 999.9999, 7),
                       elements.major_axis);
}

std::string arc_text(double first_jd, double last_jd) {
    const double days = last_jd - first_jd;
    if (days * kSecondsPerDay < 99)
        return format_text("%4.1f sec ", days * kSecondsPerDay);
    if (days * kMinutesPerDay < 99)
        return format_text("%4.1f min ", days * kMinutesPerDay);
    if (days < 2)
        return format_text("%4.1f hrs ", days * kHoursPerDay);
    if (days < 600)
        return format_text("%4d days", static_cast<int>(days) + 1);
    return format_text("%4d-%4d", saturating_int(jd_to_year(first_jd)), saturating_int(jd_to_year(last_jd)));
}

std::string rms_text(double rms) {
    if (!(rms < 9999))
        return "****";
    return format_text("%4.*f", rms < 9.9 ? 2 : rms < 99.9 ? 1 : 0, rms);
}

/// The coarse and the precise indicator of the perturbers, in six columns.
std::string perturber_codes() {
    constexpr PerturberMask kMercuryToNeptune = 0x1fe;
    if ((perturber_mask & kMercuryToNeptune) != kMercuryToNeptune)
        return "      ";
    const bool has_moon = (perturber_mask & perturber_bit(kMoon)) != 0;
    if (perturber_mask & kAsteroidPerturbers)
        return has_moon ? "M-v 3E" : "M-v 38";
    return format_text("M-%c %s", perturber_mask & perturber_bit(kPluto) ? 'P' : 'N', has_moon ? "06" : "00");
}

/// Columns 104 to 165.
std::string fit_columns(std::span<const ObservationRecord> observations, ObservationRange used) {
    constexpr int kLargestCount = 99999;
    return format_text("    ZV %s %5d %3d %s %s %s  Zelvanor   0000",
                       numeric_date(current_jd()).substr(2).c_str(),
                       std::min(count_included(observations), kLargestCount), count_oppositions(observations),
                       arc_text(observations[used.first].jd, observations[used.last].jd).c_str(),
                       rms_text(rms_of_residuals(observations)).c_str(), perturber_codes().c_str());
}

}  // namespace

std::optional<std::string> make_mpcorb_line(std::string_view packed_id, std::string_view name,
                                            const ElementsRecord& elements,
                                            std::span<const ObservationRecord> observations) {
    constexpr size_t kNameWidth = 28;
    if (observations.empty() || !(elements.ecc < kMaxMpcorbEccentricity))
        return std::nullopt;
    const ObservationRange used = get_included_range(observations);
    std::string line = designation_field(packed_id) + orbit_columns(elements) +
                       fit_columns(observations, used) + " " + text_field(name, kNameWidth, kNameWidth) +
                       numeric_date(observations[used.last].jd);
    if (line.size() == kMpcorbLineLength)
        return line;
    debug_log("Weirdness '%s'\n", line.c_str());
    return std::nullopt;
}

std::optional<std::string> make_one_line_elements(const ElementsRecord& elements, std::string_view name,
                                                  std::span<const ObservationRecord> observations) {
    constexpr size_t kNameWidth = 43;
    constexpr double kCometSlopeScale = 0.4;  // the record holds n of 2.5 n log r
    if (!(elements.q <= 1e10 && elements.ecc <= 1e8))
        return std::nullopt;
    const FractionalDate date = jd_to_date_with_fraction(elements.perih_time);
    std::string line = text_field(name, kNameWidth - 1, kNameWidth);
    append_format(line, "%8.5f%3d%5d Zelvanor    %12.*f %10.*f%11.6f %11.6f %11.6f", date.day, date.month,
                  date.year, decimals_that_fit(elements.q, 9.999, 10), elements.q,
                  decimals_that_fit(elements.ecc, 9.999, 8), elements.ecc, degrees_0_to_360(elements.incl),
                  degrees_0_to_360(elements.arg_per), degrees_0_to_360(elements.asc_node));
    append_format(line, " %9.1f%5.1f%5.1f %c", elements.epoch, elements.abs_mag,
                  elements.slope_param * (elements.is_asteroid ? 1 : kCometSlopeScale),
                  elements.is_asteroid ? 'A' : ' ');
    if (elements.central_obj != kSun)
        append_format(line, "  Center: %d", elements.central_obj);
    return line + "  " + format_used_count(observations);
}

}  // namespace zelvanor
