/*
 * Collects into one `ObservablesSetup` what the settings, the site's telescope file and the plan
 * say about a run. The telescope is read before the radar station, because a radar replaces the
 * telescope's lowest altitude. Number and date forms are filled in last and do not depend on those
 * two. The only state kept between runs is the flag that limits the complaint about an unknown
 * filter to one.
 */
#include "output/ephemeris/observables_setup.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/fitting/absolute_magnitude.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "output/ephemeris/exposure.h"
#include "output/ephemeris/site_scope.h"

namespace zelvanor {
namespace {

constexpr int kMaxMagnitudeDigits = 9;

bool unknown_filter_reported = false;

// Zero stands for "not chosen", so these settings cannot be used to ask for a value of 0.
double nonzero_setting(std::string_view key, double fallback) {
    const double value = setting_as_double(key);
    return value != 0 ? value : fallback;
}

ScopeDetails scope_of(const EphemerisPlan& plan) {
    ScopeDetails scope = load_site_scope(plan.request.location).value_or(ScopeDetails());
    // The exposure terms are set up only when a column for SNR or exposure time is wanted, since
    // `&&` stops before the call otherwise.
    if (plan.has(kEphemSnr | kEphemExposureTime) && !setup_exposure_terms(scope))
        show_and_log_error("No usable telescope is described for this site: see \"scope.json\".");
    // The exchange comes last in the condition, so the flag is raised only when a filter that
    // matters is really unknown.
    if (plan.has(kEphemSnr | kEphemExposureTime | kEphemSkyBrightness | kEphemVisibility) &&
        !band_letter_to_class(scope.filter) && !std::exchange(unknown_filter_reported, true))
        show_and_log_error(format_text("Filter '%c' is unrecognized.\nDefaulting to R.", scope.filter));
    return scope;
}

int date_flags_for(const StepSize& step) {
    constexpr unsigned long kAllDateFlags = 0xffffff;
    // A chosen format is read as hexadecimal and cut to its low 24 bits: "1000003" gives 3. It
    // overrides the form derived from the step size.
    if (const std::string& chosen = get_setting("DATE_FORMAT"); !chosen.empty())
        return static_cast<int>(std::strtoul(chosen.c_str(), nullptr, 16) & kAllDateFlags);
    // Any unit other than days, hours or minutes gets the form with seconds.
    const int form = step.unit == 'd'   ? kDateFormDays
                     : step.unit == 'h' ? kDateFormHours
                     : step.unit == 'm' ? kDateFormMinutes
                                        : kDateFormSeconds;
    return kNumericDateFlags | form | date_decimals(step.decimals);
}

void read_ra_dec_format(ObservablesSetup& setup) {
    std::vector<std::string_view> codes = split(get_setting("RA_DEC_FORMAT"), ',');
    // Resizing makes both indexes valid when the setting has fewer than two parts, and drops extra
    // ones. A part that is not a number leaves the default precision in place.
    codes.resize(2);
    setup.ra_precision = take_int(codes[0]).value_or(setup.ra_precision);
    setup.dec_precision = take_int(codes[1]).value_or(setup.dec_precision);
}

void read_number_forms(const EphemerisPlan& plan, ObservablesSetup& setup) {
    setup.computer_friendly = plan.has(kEphemComputerFriendly);
    setup.colored = !setup.computer_friendly && setting_as_int("SUPPRESS_EPHEM_COLORING") == 0;
    setup.date_flags = date_flags_for(plan.steps.size);
    read_ra_dec_format(setup);
    // A setting of 0 gives 1 digit, and 12 gives 9.
    setup.magnitude_digits = std::clamp(setting_as_int("MAG_DIGITS"), 1, kMaxMagnitudeDigits);
    setup.motion_unit = motion_unit_factor();
    if (get_setting("GEOMETRIC_GROUND_TRACK").starts_with('1'))
        setup.ground_track = PlaceMeasure::kGeocentric;
}

}  // namespace

ObservablesSetup read_observables_setup(const EphemerisPlan& plan) {
    ObservablesSetup setup;
    setup.abs_mag = absolute_magnitude_or_default(plan.request.observations);
    // ABS_MAG is consulted only when the observations yield 0, which is taken to mean that no
    // magnitude is known.
    if (setup.abs_mag == 0)
        setup.abs_mag = setting_as_double("ABS_MAG");
    setup.scope = scope_of(plan);
    setup.sky = read_sky_settings();
    setup.radar = read_radar_station(plan.code);
    if (setup.radar)
        setup.scope.min_alt = setup.radar->min_altitude;
    // The fallbacks are the defaults declared in the structure.
    setup.exposure_seconds = nonzero_setting("EXPTIME", setup.exposure_seconds);
    setup.wanted_snr = nonzero_setting("SNR", setup.wanted_snr);
    setup.sigma_multiplier = nonzero_setting("SIGMA_MULTIPLIER", setup.sigma_multiplier);
    setup.offset_files = get_setting("OFFSET_FILES");
    read_number_forms(plan, setup);
    return setup;
}

void release_filter_report() {
    unknown_filter_reported = false;
}

}  // namespace zelvanor
