/*
 * Cleans up the observations of one object after loading and tells the user what is odd about
 * them. tidy_loaded_observations may remove or join records and leaves them in order of time;
 * check_loaded_observations keeps the number of records and only excludes, labels or completes
 * them. The checks compare neighbours, so they need the order that tidying establishes.
 * report_load_problems turns the counts gathered during loading and tidying into messages. Most
 * warnings about a count stay silent when it is zero.
 */
#include "obs/loading/load_checks.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "obs/loading/kept_texts.h"
#include "obs/loading/load_options.h"
#include "obs/loading/observation_order.h"
#include "obs/stations/sky_altitudes.h"

namespace zelvanor {
namespace {

enum LoadText : int {
    kNoMotionText = 2001,
    kArcTooLongText = 2007,
    kDuplicatesRemovedText = 2009,
    kOffsetAdviceText = 2010,
    kBadLinesText = 2011,
    kBelowHorizonText = 2012,
    kInDaylightText = 2013,
    kAltitudeAdviceText = 2014,
    kDifferingPairsText = 2015,
    kIdenticalPairsText = 2016,
    kMissingOffsetsText = 2017,
    kInTheFutureText = 2018,
    kRepairedLinesText = 2028,
    // The text for each spacecraft offset status is this number plus the status.
    kFirstOffsetStatusText = 2090,
};

using Observations = std::span<const ObservationRecord>;

void warn(std::string_view message) {
    show_and_log_error(message, "!");
}

void warn_of_count(LoadText text, int count) {
    if (count > 0)
        warn(format_language_text(text, count));
}

/// The log of a run over many objects must say which one a warning is about.
void log_designation(Observations observations) {
    if (!observations.empty())
        debug_log("%s:\n", observations.front().packed_id);
}

// Logs the designation only when a warning will follow, so that quiet objects leave no trace in
// the log.
void warn_of_count(Observations observations, LoadText text, int count) {
    if (count > 0)
        log_designation(observations);
    warn_of_count(text, count);
}

/// A line for a report of several counts; empty for a count of 0.
std::string count_line(int text, int count) {
    return count > 0 ? format_language_text(text, count) + '\n' : "";
}

template <typename Predicate>
int count_of(Observations observations, Predicate predicate) {
    return static_cast<int>(std::count_if(observations.begin(), observations.end(), predicate));
}

void exclude_as(ObservationRecord& obs, std::string_view label) {
    exclude_for_good(obs);
    set_obs_label(obs, label);
}

/// Computed positions may well lie in daylight or in the future.
bool is_made_up(const ObservationRecord& obs) {
    const std::string_view reference = obs.reference;
    return reference == "Synth" || reference == "neocp" || reference == "Dummy";
}

// ---- Tidying

void limit_arc_length(std::vector<ObservationRecord>& observations) {
    const double limit_years = load_options.max_observation_span;
    // A limit of 0 or less means no limit; written this way, the test also turns away a limit that
    // is not a number.
    if (observations.empty() || !(limit_years > 0))
        return;
    const double last_jd = observations.back().jd;
    const double arc_years = (last_jd - observations.front().jd) / kDaysPerYear;
    if (arc_years <= limit_years)
        return;
    warn(format_language_text(kArcTooLongText, arc_years, limit_years));
    // Drops the early end of the arc. With a limit of 10 years and an arc of 12, the observations
    // of about the first 2 years go. last_jd is a copy, so it holds while the records are being
    // moved.
    std::erase_if(observations, [&](const ObservationRecord& obs) {
        return last_jd - obs.jd > limit_years * kDaysPerYear;
    });
}

// Delay and Doppler of one echo may come as separate records; they belong together when time,
// station and transmitter are all equal.
bool are_one_radar_echo(const ObservationRecord& a, const ObservationRecord& b) {
    return is_radar(a) && is_radar(b) && a.jd == b.jd && same_station(a, b) &&
           column_text(a.second_line, kRadarTransmitterColumns) ==
               column_text(b.second_line, kRadarTransmitterColumns);
}

// Only blank fields are filled, so values that `line` already has are left alone. The result goes
// through keep_text because records hold views, and `joined` ends with this function.
std::string_view with_blank_radar_values_from(std::string_view line, std::string_view other) {
    constexpr Columns kDelayDigits{34, 47};  // column 33 of an 'r' line tells surface from centre
    std::string joined(line);
    for (const Columns columns : {kDelayDigits, kRadarDopplerColumns})
        if (is_blank(column_text(line, columns)))
            put_columns(joined, columns, column_text(other, columns));
    return keep_text(joined);
}

void join_radar_echoes(std::vector<ObservationRecord>& observations) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < observations.size(); ++i) {
        // Compacts the list in place: `kept` never runs ahead of `i`, so no unread record is
        // overwritten. If records 0 and 1 are one echo and 2 is another, 1 is joined into 0, 2
        // moves to place 1 and the size becomes 2.
        ObservationRecord& obs = observations[kept++] = observations[i];
        if (i + 1 == observations.size() || !are_one_radar_echo(obs, observations[i + 1]))
            continue;
        // The advance of `i` consumes the neighbour, so a record is joined with at most one other.
        const ObservationRecord& other = observations[++i];
        obs.radar_line = with_blank_radar_values_from(obs.radar_line, other.radar_line);
        obs.second_line = with_blank_radar_values_from(obs.second_line, other.second_line);
    }
    observations.resize(kept);
}

// ---- Checking

void report_spacecraft_offsets(const std::array<int, kOffsetStatusCount>& counts) {
    // Status 0 alone gives no report, but its count is listed once another status has occurred.
    if (std::accumulate(counts.begin() + 1, counts.end(), 0) == 0)
        return;
    std::string report;
    for (int i = 0; i < kOffsetStatusCount; ++i)
        report += count_line(kFirstOffsetStatusText + i, counts[i]);
    warn(report + get_text(kOffsetAdviceText));
}

void exclude_daylit_and_hidden(std::span<ObservationRecord> observations) {
    int daylit = 0;
    int hidden = 0;
    for (ObservationRecord& obs : observations) {
        if (is_radar(obs) || is_made_up(obs))
            continue;
        // Records without usable altitudes of the Sun and the object are left as they are.
        const std::optional<SunAndObjectAltAz> sky = sun_and_object_alt_az(obs);
        if (!sky || !sky->sun.has_azimuth())
            continue;
        if (sky->sun.altitude > load_options.sun_altitude_limit && daytime_obs_not_ok(obs.mpc_code)) {
            exclude_as(obs, "Daylit");
            ++daylit;
        }
        // Tested independently of daylight, so one observation can raise both counts; the
        // "Horizon" label is then set last.
        if (sky->object.altitude < load_options.object_altitude_limit) {
            exclude_as(obs, "Horizon");
            ++hidden;
        }
    }
    if (daylit + hidden == 0)
        return;
    log_designation(observations);
    warn(count_line(kBelowHorizonText, hidden) + count_line(kInDaylightText, daylit) +
         get_text(kAltitudeAdviceText));
}

/// Spacewatch reported some exposures twice: note 'H', measured by hand, replaces the automatic
/// position, and 'K', from a stack, gives way to it.
ObservationRecord* replaced_spacewatch_record(ObservationRecord& earlier, ObservationRecord& later) {
    if (!is_from_station(earlier, "691") || earlier.note1 != ' ')
        return nullptr;
    return later.note1 == 'H' ? &earlier : later.note1 == 'K' ? &later : nullptr;
}

void label_same_time_pairs(std::span<ObservationRecord> observations) {
    int differing = 0;
    int identical = 0;
    for (std::size_t i = 1; i < observations.size(); ++i) {
        ObservationRecord& earlier = observations[i - 1];
        ObservationRecord& later = observations[i];
        // Checking the later record for radar is enough here, as deleted and radar observations
        // take no part in the comparison.
        if (!is_same_exposure(earlier, later) || is_deleted(earlier) || is_deleted(later) || is_radar(later))
            continue;
        if (ObservationRecord* replaced = replaced_spacewatch_record(earlier, later)) {
            exclude_as(*replaced, "Replaced");
            continue;
        }
        // Values are compared exactly, and differences in other fields do not count. Three
        // identical records at one time make two pairs.
        const bool agree =
            earlier.ra == later.ra && earlier.dec == later.dec && earlier.obs_mag == later.obs_mag;
        ++(agree ? identical : differing);
        // Pairs are labelled, not excluded. When the values agree, the earlier record stays
        // unlabelled; when they differ, neither can be preferred and both are marked.
        set_obs_label(later, "Duplicate");
        if (!agree)
            set_obs_label(earlier, "Duplicate");
    }
    warn_of_count(observations, kDifferingPairsText, differing);
    warn_of_count(observations, kIdenticalPairsText, identical);
}

void warn_of_oddities(Observations observations) {
    const auto lacks_offset = [](const ObservationRecord& obs) {
        return (obs.flags & OBS_NO_OFFSET) && !is_deleted(obs);
    };
    warn_of_count(kMissingOffsetsText, count_of(observations, lacks_offset));

    const double now = current_jd();
    const auto is_future = [now](const ObservationRecord& obs) { return obs.jd > now && !is_made_up(obs); };
    warn_of_count(kInTheFutureText, count_of(observations, is_future));

    const auto has_position = [](const ObservationRecord& obs) { return !is_radar(obs) && !is_deleted(obs); };
    // A single position coincides with itself, so at least two are required before a lack of
    // motion means anything.
    if (count_of(observations, has_position) > 1 && positions_coincide(observations))
        warn(get_text(kNoMotionText));
}

/// The 'x' that deletes a spacecraft's observation takes the place of the 'S' that would pair it
/// with its offset line. Its remeasurement knows where the observer was.
void place_observers_of_deleted(std::span<ObservationRecord> observations) {
    for (std::size_t i = 0; i < observations.size(); ++i) {
        ObservationRecord& obs = observations[i];
        if (obs.note2 != 'x')
            continue;
        // For i = 0 the unsigned i - 1 wraps to the largest value, which the bounds test below
        // rejects. If both neighbours are of the same exposure, the later one has the last word.
        for (const std::size_t neighbour : {i - 1, i + 1}) {
            if (neighbour >= observations.size() || !is_same_exposure(obs, observations[neighbour]))
                continue;
            obs.obs_posn = observations[neighbour].obs_posn;
            obs.obs_vel = observations[neighbour].obs_vel;
        }
    }
}

}  // namespace

void tidy_loaded_observations(std::vector<ObservationRecord>& observations, LoadProblems& problems) {
    for (ObservationRecord& obs : observations)
        if (is_deleted(obs))
            exclude_as(obs, "Deleted");
    const int taken = static_cast<int>(observations.size());
    // Counted before the next two steps shorten the list, or their removals would pass for
    // duplicates: 10 records taken and 8 left after merging make 2.
    problems.duplicates = taken - sort_and_merge_observations(observations);
    // Relies on the sorting just done, as it takes the first and last records for the ends of the
    // arc. Joining echoes likewise needs them side by side.
    limit_arc_length(observations);
    join_radar_echoes(observations);
}

void report_load_problems(Observations observations, const LoadProblems& problems) {
    warn_of_count(kRepairedLinesText, problems.repaired_lines);
    warn_of_count(observations, kDuplicatesRemovedText, problems.duplicates);
    report_spacecraft_offsets(problems.spacecraft_offsets);
    warn_of_count(observations, kBadLinesText, problems.bad_lines);
}

void check_loaded_observations(std::span<ObservationRecord> observations) {
    // This option governs the horizon test as well as the daylight test.
    if (load_options.daylight_check_enabled)
        exclude_daylit_and_hidden(observations);
    label_same_time_pairs(observations);
    warn_of_oddities(observations);
    place_observers_of_deleted(observations);
}

}  // namespace zelvanor
