/*
 * Interprets the text of a directive line. apply_directive looks for the first table entry whose
 * prefix fits and hands the remaining text to its function, which reads its arguments from the
 * front of that text. Results go to one of three places: values pending for the next observation,
 * values kept in the load's state, or process-wide settings. What a function cannot do itself it
 * leaves as a request in the state, which holds one request at a time, so the reader has to look
 * after each directive.
 */
#include "obs/loading/directives.h"

#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/time_parse.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_nature.h"

namespace zelvanor {
namespace {

/// No sigma, offset or velocity that means anything is this large, and arithmetic with it is safe.
constexpr double kAbsurdlyLarge = 1e9;
constexpr double kLatestEquinox = 10000;
constexpr double kLatestJd = 5373484.5;  // the start of that year
constexpr std::size_t kLongestIds = 99;

void log_unusable(double value) {
    debug_log("Ignored the unusable value %g in a directive\n", value);
}

/// Takes a number from `text`; nothing when there is none or it is not from `lowest` to `highest`.
std::optional<double> take_in_range(std::string_view& text, double lowest, double highest) {
    const std::optional<double> value = take_double(text);
    // Both limits are allowed. A caller gets the same empty result for a missing number and a
    // refused one; only the refused one is logged.
    if (!value || (*value >= lowest && *value <= highest))
        return value;
    log_unusable(*value);
    return std::nullopt;
}

std::optional<double> take_number(std::string_view& text) {
    return take_in_range(text, -kAbsurdlyLarge, kAbsurdlyLarge);
}

/// An unusable sigma becomes 0, which stands for "not given".
std::optional<double> take_sigma(std::string_view& text) {
    const std::optional<double> value = take_double(text);
    // A missing number stays empty, so that callers can put another value in its place; zero, a
    // negative number or one from 1e9 up does not.
    if (!value || (*value > 0 && *value < kAbsurdlyLarge))
        return value;
    log_unusable(*value);
    return 0;
}

/// The sigma after a label such as "m:" anywhere in the text; 0 without one.
double labelled_sigma(std::string_view text, std::string_view label) {
    // Only the local view moves on, so the caller can look for several labels in the same text, in
    // whatever order they stand.
    text = text_after(text, label);
    return take_sigma(text).value_or(0);
}

void set_override_time(double jd_utc, DirectiveState& state) {
    // Zero counts as unusable, which read_exact_time relies on to report a failed parse. The
    // pending time then stays as it was.
    if (jd_utc > 0 && jd_utc < kLatestJd)
        state.pending.overrides.override_time = jd_utc;
    else
        log_unusable(jd_utc);
}

// ---- Directives for the next observation

/// "RA[xDEC][,CORRELATION] [m:MAGNITUDE] [t:SECONDS] [u:SECONDS]"
void read_sigmas(std::string_view text, DirectiveState& state) {
    const std::optional<double> ra_sigma = take_sigma(text);
    if (!ra_sigma) {
        debug_log("Malformed ADES sigma: '%s'\n", std::string(text).c_str());
        return;
    }
    // Without an "x" part the error is the same in both directions: "0.5" gives 0.5 for each,
    // "0.5x0.3" gives 0.5 in RA and 0.3 in declination.
    const double dec_sigma = take_prefix(text, "x") ? take_sigma(text).value_or(*ra_sigma) : *ra_sigma;
    ErrorEllipse ellipse{dec_sigma, *ra_sigma, 0};
    if (take_prefix(text, ",")) {
        const double correlation = take_double(text).value_or(0);
        // If the correlation yields no ellipse, the untilted one from the two sigmas remains.
        if (const auto tilted = sigmas_correlation_to_ellipse(dec_sigma, *ra_sigma, correlation))
            ellipse = *tilted;
        else
            log_unusable(correlation);
    }
    // Times are stated in seconds but kept in days: "t:0.864" becomes 0.00001.
    state.pending.sigmas = {ellipse, labelled_sigma(text, "m:"), labelled_sigma(text, "t:") / kSecondsPerDay};
    state.pending.unc_time = labelled_sigma(text, "u:") / kSecondsPerDay;
}

/// "RA DEC TIME" in degrees and days from J2000; a "-" leaves the line's own value.
void read_exact_position(std::string_view text, DirectiveState& state) {
    std::vector<std::string_view> words = split_words(text);
    // Padding with empty words lets a short line be read as if its last values were left out.
    words.resize(3);
    state.pending.overrides.override_ra = take_in_range(words[0], 0, 360);
    state.pending.overrides.override_dec = take_in_range(words[1], -90, 90);
    // Days count from JD 2451545, so 9250.5 means JD 2460795.5. RA and declination above are set
    // even when empty, which clears earlier ones; the time is set only when a number is there.
    if (const std::optional<double> days = take_number(words[2]))
        set_override_time(kJ2000 + *days, state);
}

void read_exact_magnitude(std::string_view text, DirectiveState& state) {
    state.pending.overrides.override_mag = take_in_range(text, -95, kNoMagnitude);
}

void read_exact_time(std::string_view text, DirectiveState& state) {
    const ParsedTime time = parse_time_text(0, text, kFileDateFlags);
    set_override_time(time.ok() ? time.jd : 0, state);
}

void read_offset_center(std::string_view text, DirectiveState& state) {
    state.pending.offset_center = take_int(text).value_or(kEarthOffsetCenter);
}

/// A time of at least 14 characters, then three equatorial components in km/s.
void read_observer_velocity(std::string_view text, DirectiveState& state) {
    constexpr std::size_t kTimeLength = 14;
    // The time may have blanks inside, so the search for the blank that ends it starts behind its
    // first 14 characters. The time itself is not used.
    text = slice(text, text.find(' ', kTimeLength));
    Vec3 velocity;
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<double> component = take_number(text);
        // Leaving here keeps the earlier velocity and the count, so an incomplete statement has no
        // effect.
        if (!component)
            return;
        velocity[axis] = *component;
    }
    // 30 km/s comes to about 0.0173 AU/day. The count goes up with each complete statement, which
    // tells two statements of equal velocity apart.
    state.pending.observer_velocity = {equatorial_to_ecliptic_j2000(velocity) * (kSecondsPerDay / kKmPerAu),
                                       ++state.velocities_stated};
}

void read_identifiers(std::string_view text, DirectiveState& state) {
    state.pending.ades_ids = text.substr(0, kLongestIds);
}

// ---- Directives for the rest of the load

void read_weight(std::string_view text, DirectiveState& state) {
    // A weight is the inverse of a sigma: 4 gives 0.25 in both directions. The lower limit keeps
    // out zero and holds the sigma to 1e9 at most.
    if (const std::optional<double> weight = take_in_range(text, 1 / kAbsurdlyLarge, kAbsurdlyLarge))
        state.lasting_sigmas.position = {1 / *weight, 1 / *weight, 0};
}

/// "FIRST [SECOND [[tilt] DEGREES]]"
void read_position_sigmas(std::string_view text, DirectiveState& state) {
    const std::optional<double> first = take_sigma(text);
    if (!first)
        return;
    const double second = take_sigma(text).value_or(*first);
    // The blanks must go first, since the optional word is recognised only at the very start. "0.5
    // 0.3 tilt 30" gives sigmas of 0.5 and 0.3 and an angle of about 0.5236 radians; "0.5" alone
    // gives a circle.
    text = trim(text);
    take_prefix(text, "tilt");
    state.lasting_sigmas.position = {*first, second, take_number(text).value_or(0) * kRadiansPerDegree};
}

void read_magnitude_sigma(std::string_view text, DirectiveState& state) {
    // A line without a number sets 0 and so withdraws an earlier sigma.
    state.lasting_sigmas.magnitude = take_sigma(text).value_or(0);
}

void read_time_sigma(std::string_view text, DirectiveState& state) {
    state.lasting_sigmas.time = take_sigma(text).value_or(0) / kSecondsPerDay;
}

// Position, magnitude and time sigmas go together; those pending for the next observation stay.
void forget_lasting_sigmas(std::string_view, DirectiveState& state) {
    state.lasting_sigmas = {};
}

void read_coordinate_epoch(std::string_view text, DirectiveState&) {
    // A leading 'a' selects the apparent place; otherwise a year is expected, and an unusable one
    // leaves the epoch unchanged.
    if (text.starts_with('a'))
        line_conventions.coord_epoch = kApparentPlaceEpoch;
    else if (const std::optional<double> year = take_in_range(text, kApparentPlaceEpoch, kLatestEquinox))
        line_conventions.coord_epoch = *year;
}

void suppress_observations(std::string_view, DirectiveState& state) {
    state.include_observations = false;
}

void include_observations(std::string_view, DirectiveState& state) {
    state.include_observations = true;
}

void mark_interstellar(std::string_view, DirectiveState&) {
    object_nature.is_interstellar = true;
}

void mark_comet(std::string_view, DirectiveState&) {
    object_nature.comet_flag = true;
}

void ignore_observations(std::string_view rest, DirectiveState& state) {
    // With more text behind it, the line is only a comment.
    if (rest.empty())
        state.request = ReaderRequest::kSkipIgnoredLines;
}

/// A line such as "#'get_radar' version 2" heads a complete set of radar data, which replaces what
/// came before it.
void start_radar_set(std::string_view rest, DirectiveState& state) {
    // The prefix "#'" is gone by now. In "get_radar' version 2" the search ends at 4, and "get_"
    // has no blank, so the request is made. A blank before that point marks ordinary prose.
    const std::size_t end = rest.find("radar' version");
    if (end != std::string_view::npos && !contains(rest.substr(0, end), ' '))
        state.request = ReaderRequest::kDropRadarTakenSoFar;
}

// ---- Directives that outlive the load

void read_sun_altitude_limit(std::string_view text, DirectiveState&) {
    load_options.sun_altitude_limit = text_to_double(text);
}

void read_object_altitude_limit(std::string_view text, DirectiveState&) {
    load_options.object_altitude_limit = text_to_double(text);
}

void read_debug_level(std::string_view text, DirectiveState&) {
    debug_level = text_to_int(text);
}

void read_time_offset(std::string_view text, DirectiveState&) {
    // The table's prefix stops before the last letter, so that letter is dropped here if present.
    // "#toffset 43.2" sets 0.0005 days; without a usable number the offset returns to 0.
    take_prefix(text, "t");
    line_conventions.time_offset = take_number(text).value_or(0) / kSecondsPerDay;
}

struct Directive {
    std::string_view prefix;  ///< some leave out their last letter, which is then optional
    void (*apply)(std::string_view argument, DirectiveState& state);
};

// The first fit wins, so an entry whose prefix begins another's must come after it. Each prefix
// needs its '#', because apply_directive drops one character before comparing.
constexpr Directive kDirectives[] = {
    {"#Sigmas ", read_sigmas},
    {"#IDs ", read_identifiers},
    {"#RA/dec ", read_exact_position},
    {"#full mag", read_exact_magnitude},
    {"#time ", read_exact_time},
    {"#Offset center ", read_offset_center},
    {"#vel (km/s) ", read_observer_velocity},
    {"#Weight ", read_weight},
    {"#Posn sigma ", read_position_sigmas},
    {"#Mag sigma ", read_magnitude_sigma},
    {"#Time sigma ", read_time_sigma},
    {"#override_weigh", forget_lasting_sigmas},
    {"#override_sigm", forget_lasting_sigmas},
    {"#coord epoch ", read_coordinate_epoch},
    {"#suppress_obs", suppress_observations},
    {"#include_obs", include_observations},
    {"#interstella", mark_interstellar},
    {"#comet", mark_comet},
    {"#ignore obs", ignore_observations},
    {"#'", start_radar_set},
    {"#sun_alt_limit ", read_sun_altitude_limit},
    {"#obj_alt_limit ", read_object_altitude_limit},
    {"#reset_debug ", read_debug_level},
    {"#toffse", read_time_offset},
};

}  // namespace

// The result is a view into the caller's line and lasts no longer than that.
std::optional<std::string_view> directive_text(std::string_view line) {
    if (take_prefix(line, "#") || take_prefix(line, "COM "))
        return line;
    return std::nullopt;
}

void apply_directive(std::string_view text, DirectiveState& state) {
    // "COM Weight 4" arrives as "Weight 4", fits "#Weight " without its '#', and read_weight gets
    // "4".
    for (const Directive& directive : kDirectives)
        if (take_prefix(text, directive.prefix.substr(1)))
            return directive.apply(text, state);
}

}  // namespace zelvanor
