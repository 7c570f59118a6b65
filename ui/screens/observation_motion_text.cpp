/*
 * Writes the geometry and motion lines, with separate versions for radar echoes and for
 * observations that lack velocity information. Both public line functions test for radar first and
 * compute motion only for the others. The number formatters choose unit and precision by size, so
 * that columns stay narrow, and show exclamation marks for values beyond their range. Their limits
 * sit a little below the round numbers, so that rounding does not add a digit.
 */
#include "ui/screens/observation_motion_text.h"

#include <cmath>

#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/residuals.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "obs/motion_details.h"
#include "obs/radar_details.h"
#include "ui/desktop/file_system.h"

namespace zelvanor {
namespace {

std::string measured_echo_line(const ObservationRecord& obs) {
    const RadarDetails radar = compute_radar_details(obs);
    std::string line;
    // Zero stands for a quantity that was not measured. An echo may have a delay, a Doppler shift
    // or both.
    if (radar.observed_delay != 0) {
        line = without_trailing_zeros(format_text("Time (obs) %.7f", radar.observed_delay));
        // The delay and its sigma are in seconds, hence the factor for microseconds.
        append_format(line, " +/- %.1fus", radar.delay_sigma * 1e6);
    }
    if (radar.observed_doppler == 0)
        return line + format_text("  Dist (comp) %.9f = %.2f km", obs.r, obs.r * kKmPerAu);
    if (!line.empty())
        line += "   ";
    // Zeros are stripped from the end of the text, so this has to happen before the sigma and the
    // unit are added.
    line = without_trailing_zeros(line + format_text("Shift(obs) %f", radar.observed_doppler));
    return without_trailing_zeros(line + format_text(" +/- %f", radar.doppler_sigma)) + " Hz";
}

std::string computed_echo_line(const ObservationRecord& obs) {
    constexpr size_t kLongestLine = 89;
    const RadarDetails radar = compute_radar_details(obs);
    // The delay times the speed of light is the length of the round trip: 2 s give 599584.916 km.
    // The shift divided by the transmitted frequency, times the speed of light, is the velocity.
    return format_text("RTDist (C) %.8fs = %.3f km; Dopp %.8f km/s = %.2f Hz", radar.computed_delay,
                       radar.computed_delay * kSpeedOfLightKmPerSecond,
                       radar.computed_doppler * kSpeedOfLightKmPerSecond / radar.freq_hz,
                       radar.computed_doppler)
        .substr(0, kLongestLine);
}

bool lacks_observer_velocity(const ObservationRecord& obs) {
    return (obs.flags & OBS_SIGMAS_AS_GIVEN) != 0;
}

std::string elongation_and_phase(const ObservationRecord& obs) {
    // Sun, observer and object form a triangle. In both calls the last distance is the side
    // opposite the wanted angle, so three equal distances give 60 degrees twice.
    const double observer_sun = vec3_length(obs.obs_posn);
    // The elongation is the phase angle of the observer as seen from the object.
    const double elongation = phase_angle_from_distances(observer_sun, obs.r, obs.solar_r);
    const double phase = phase_angle_from_distances(obs.solar_r, obs.r, observer_sun);
    return format_text("Elong %5.1f    Phase %5.1f    ", elongation * kDegreesPerRadian,
                       phase * kDegreesPerRadian);
}

std::string cross_track_text(double arcsec) {
    const double size = std::fabs(arcsec);
    // 9.87 stays "9.87", 45.67 becomes "45.7" and 123.9 is cut to " 123". The limit on the last
    // form also keeps the conversion to int in range; a NaN fails all three tests and gives
    // "!!!!".
    if (size < 9.9)
        return format_text("%.2f", arcsec);
    if (size < 99.9)
        return format_text("%4.1f", arcsec);
    return size < 9999 ? format_text("%4d", static_cast<int>(arcsec)) : "!!!!";
}

// Half a day reads "12.0 hr ago". From 100 days on there is no age, but a time in the future is
// still flagged, so -200 days gives just the warning.
std::string age_text(double days) {
    const double size = std::fabs(days);
    std::string text;
    if (size < 1 / kHoursPerDay)
        text = format_text("  %d min ago", static_cast<int>(days * kMinutesPerDay));
    else if (size < 1)
        text = format_text("  %.1f hr ago", days * kHoursPerDay);
    else if (size < 100)
        text = format_text("  %.1f days ago", days);
    return days < 0 ? text + " <FUTURE!>" : text;
}

}  // namespace

std::string format_geometry_line(const ObservationRecord& obs, bool show_ellipse) {
    if (is_radar(obs))
        return measured_echo_line(obs);
    const MotionDetails motion = compute_obs_motion(obs);
    std::string line = elongation_and_phase(obs);
    if (lacks_observer_velocity(obs))
        line += "No velocity information";
    else
        line += "RA vel " + format_motion_rate(motion.ra_rate) + "   decvel " +
                format_motion_rate(motion.dec_rate) + "   dT=";
    // The ellipse takes the place of the time residual and is shown even without velocity
    // information. The time residual needs that velocity.
    if (show_ellipse) {
        const ErrorEllipse ellipse = get_obs_sigmas(obs, motion);
        append_format(line, " %.3fx%.3f PA %.2f", ellipse.sigma_1, ellipse.sigma_2,
                      ellipse.tilt * kDegreesPerRadian);
    } else if (!lacks_observer_velocity(obs)) {
        line += format_along_track_time(motion.time_resid);
    }
    return line;
}

std::string format_motion_line(const ObservationRecord& obs, double now) {
    if (is_radar(obs))
        return computed_echo_line(obs);
    if (lacks_observer_velocity(obs))
        return "See file://" + full_path(program_file_path("no_vel.htm")) + " for info/fix";
    // The record's time is TT and `now` is UTC. TT runs more than a minute ahead, so without the
    // conversion a very recent observation would seem to lie in the future.
    const MotionDetails motion = compute_obs_motion(obs);
    return format_text("ang vel %s at PA %.1f   radial vel %.3f km/s  cross ",
                       format_motion_rate(motion.total_rate).c_str(), motion.position_angle,
                       motion.radial_vel) +
           cross_track_text(motion.cross_resid) + age_text(static_cast<double>(now - tt_to_utc_jd(obs.jd)));
}

std::string format_motion_rate(double rate) {
    constexpr struct {
        double arcmin_per_hour;
        double limit;
        int decimals;
        const char* unit;
    } kForms[] = {{1, 99, 2, "'/hr"},     {1, 999, 1, "'/hr"},       {1, 99999, 0, "'/hr"},
                  {60, 99999, 0, "°/hr"}, {3600, 99999, 0, "°/min"}, {216000, 99999, 0, "°/sec"}};
    // The first form that can hold the value wins, so the order of the table matters. 250 fails
    // the first limit and gives "250.0'/hr"; 120000 is too large for arcminutes and becomes 2000
    // degrees per hour.
    for (const auto& form : kForms)
        if (const double value = rate / form.arcmin_per_hour; std::fabs(value) < form.limit)
            return format_text("%5.*f%s", form.decimals, value, form.unit);
    return "!!!!!";
}

std::string format_along_track_time(double seconds) {
    const double minutes = seconds / kSecondsPerMinute;
    const double hours = seconds / kSecondsPerHour;
    // `substr` drops the leading zero, and the sign is put in front by hand. With a limit of 1, a
    // value of 0.9996 would round to "1.000" and lose its 1.
    if (std::fabs(seconds) < 0.999)
        return (seconds > 0 ? '+' : '-') + format_text("%.3f sec", std::fabs(seconds)).substr(1);
    if (std::fabs(seconds) < 99.9)
        return format_text("%.2f sec", seconds);
    // 150 seconds give "2.50 min". 698400 seconds are 11640 minutes, too many for the forms in
    // minutes, and give "194 hr". The whole numbers are cut, not rounded.
    if (std::fabs(minutes) < 99.9)
        return format_text("%.2f min", minutes);
    if (std::fabs(minutes) < 9999)
        return format_text("%d min", static_cast<int>(minutes));
    return std::fabs(hours) < 9999 ? format_text("%d hr", static_cast<int>(hours)) : "!!!!";
}

std::string without_trailing_zeros(std::string text) {
    // Without this test "100" would turn into "1".
    if (!contains(text, '.'))
        return text;
    // "2.500" becomes "2.5", while "3.000" becomes "3." here and loses its point below.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.find('.') == text.size() - 1)
        text.pop_back();
    return text;
}

}  // namespace zelvanor
