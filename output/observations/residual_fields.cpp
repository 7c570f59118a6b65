/*
 * Lays out observed-minus-computed values as text whose width does not depend on their size, so
 * that lines built from them keep their columns. `format_residual_fields` sends radar to its own
 * delay and Doppler fields, then picks sigmas, or angles and times from the motion of the object.
 * The small formatters give up decimals or change the unit as a value grows, and end in a filler
 * such as " HUGE " or " !!!! " when nothing fits.
 */
#include "output/observations/residual_fields.h"

#include <cmath>

#include "engine/fitting/residuals.h"
#include "lib/support/constants.h"
#include "lib/support/quantity_text.h"
#include "lib/support/text.h"
#include "obs/motion_details.h"
#include "obs/radar_details.h"
#include "output/observations/residual_format.h"

namespace zelvanor {
namespace {

constexpr const char* kNotMeasured = " ---- ";

/// Gaia's error ellipses are so long and thin that residuals in RA and dec say nothing about the fit.
constexpr std::string_view kStationShownInSigmas = "258";

int nearest_int(double size) {
    return static_cast<int>(std::lround(size));
}

std::string sigmas_field(double sigmas) {
    return (sigmas > 0 ? " +" : " -") + format_value_si4(std::fabs(sigmas));
}

/// Four digits of tenths, then the sign.
std::string tenths_field(double residual) {
    // The negated test also catches NaN. Below 999 the tenths stay within four digits: -12.34
    // gives -123 and reads " 0123-".
    if (!(std::fabs(residual) < 999))
        return " HUGE ";
    const int tenths = static_cast<int>(residual * 10);
    return format_text(" %04d%c", std::abs(tenths), tenths < 0 ? '-' : '+');
}

ResidualFields radar_fields(const ObservationRecord& obs, bool in_sigmas) {
    constexpr double kMicrosecondsPerSecond = 1e6;
    const auto field = [in_sigmas](double observed, double computed, double sigma, double scale) {
        // An observed value of exactly 0 counts as not measured.
        if (observed == 0)
            return std::string(kNotMeasured);
        return in_sigmas ? sigmas_field((observed - computed) / sigma)
                         : tenths_field((observed - computed) * scale);
    };
    const RadarDetails radar = compute_radar_details(obs);
    // The delay is in seconds, so a residual of 2.56e-6 becomes 2.56 microseconds and then "
    // 0025+".
    return {field(radar.observed_delay, radar.computed_delay, radar.delay_sigma, kMicrosecondsPerSecond),
            field(radar.observed_doppler, radar.computed_doppler, radar.doppler_sigma, 1)};
}

}  // namespace

ResidualFields format_residual_fields(const ObservationRecord& obs, int residual_format) {
    const bool along_track = (residual_format & kResidualTimeAndCross) != 0;
    // Radar is dealt with first: here the time-and-cross bit means sigmas, and `kResidualInSigmas`
    // plays no part.
    if (is_radar(obs))
        return radar_fields(obs, /*in_sigmas=*/along_track);
    if ((residual_format & kResidualInSigmas) != 0 ||
        (!along_track && is_from_station(obs, kStationShownInSigmas))) {
        const SigmaResiduals sigmas = get_residuals_in_sigmas(obs);
        return {sigmas_field(sigmas.first), sigmas_field(sigmas.second)};
    }
    const MotionDetails motion = compute_obs_motion(obs);
    if (along_track)
        return {format_time_residual(motion.time_resid),
                format_motion_value(motion.cross_resid, residual_format)};
    return {format_motion_value(motion.ra_resid, residual_format),
            format_motion_value(motion.dec_resid, residual_format)};
}

ResidualFields format_total_and_magnitude_fields(const ObservationRecord& obs, int residual_format) {
    ResidualFields fields{kNotMeasured, format_magnitude_residual(obs)};
    // Drops the trailing blank of the seven characters to leave six.
    fields.second.pop_back();
    if (!is_radar(obs)) {
        const MotionDetails motion = compute_obs_motion(obs);
        fields.first = format_motion_value(std::hypot(motion.ra_resid, motion.dec_resid), residual_format);
        // A total is never negative, so its sign is blanked and the width kept.
        replace_all_in_string(fields.first, "+", " ");
    }
    return fields;
}

std::string format_magnitude_residual(const ObservationRecord& obs) {
    const double residual = obs.obs_mag - obs.computed_mag;
    // A computed magnitude of 0 counts as none. The negated test sends NaN to the dashes too.
    if (obs.computed_mag == 0 || obs.obs_mag >= kNoMagnitude || !(std::fabs(residual) < 99))
        return " ----- ";
    // 9.87 reads " +9.87 " and 12.34 reads " +12.3 ", both in seven characters.
    return format_text("%+6.*f ", std::fabs(residual) < 9.9 ? 2 : 1, residual);
}

std::string format_time_residual(double seconds) {
    constexpr struct {
        char letter;
        double seconds;
    } kUnits[] = {{'s', 1}, {'m', kSecondsPerMinute}, {'h', kSecondsPerHour}, {'d', kSecondsPerDay}};
    const char sign = seconds < 0 ? '-' : '+';
    const double size = std::fabs(seconds);
    // Each limit lies just below the point where rounding would need another digit: 0.00094 s
    // gives 9 tenths of a millisecond, but 0.00096 s would give 10.
    if (size < 0.00094)
        return format_text(" %c.%01dms", sign, nearest_int(size * 10000));
    if (size < 0.099)
        return format_text(" %c%02dms", sign, nearest_int(size * 1000));
    if (size < 0.994)
        return format_text(" %c.%02ds", sign, nearest_int(size * 100));
    if (size < 9.9)
        return format_text(" %+4.1fs", seconds);
    // Takes the first unit with a count below 999: 1000 s is too many seconds, but as 16.7 minutes
    // it reads " +017m".
    for (const auto& unit : kUnits)
        if (size / unit.seconds < 999)
            return format_text(" %c%03d%c", sign, nearest_int(size / unit.seconds), unit.letter);
    return " !!!! ";
}

std::string format_value_si4(double value) {
    if (value < 9999)
        return format_text("%4.*f", value <= 9.9 ? 2 : value <= 99.9 ? 1 : 0, value);
    // 9999 becomes 9.999, which is over 9.9 and so reads " 10k" without a decimal. NaN fails each
    // test and ends in the filler.
    for (const char prefix : kLargePrefixes) {
        value /= 1000;
        if (value <= 999)
            return format_text("%3.*f%c", value <= 9.9 ? 1 : 0, value, prefix);
    }
    return " !!!";
}

}  // namespace zelvanor
