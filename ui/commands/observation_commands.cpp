/*
 * Changes the session's observations in place: their selection, whether they are included in a
 * fit, their sigmas, and even their times and positions. Selection and inclusion are separate
 * flags; the selection picks the targets of commands such as `toggle_selected` and
 * `set_selected_sigmas`, while inclusion decides what a fit uses. Toggles work out one new state
 * first and give it to the whole group, so a mixed group ends up uniform. Apart from
 * `add_other_object`, which computes residuals for the merged list, the commands leave the orbit
 * and its residuals to a later computation.
 */
#include "ui/commands/observation_commands.h"

#include <algorithm>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/arc_extension.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/outliers.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/initial/tracklet.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "obs/loading/load_options.h"
#include "obs/motion_details.h"
#include "obs/observation_range.h"
#include "obs/stations/observer_position.h"
#include "output/observations/observed_position.h"
#include "ui/screens/input_selection.h"
#include "ui/screens/object_picker.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr int kTextStationSigmas = 19;
constexpr int kTextEarlierToggled = 20;

// Lets the commands for all and for selected observations share one loop, in which `is_adjustable`
// applies the choice.
enum class Scope { kAll, kSelected };

const char* scope_name(Scope scope) {
    return scope == Scope::kAll ? "all" : "selected";
}

/// Whether an observation is in the scope, and has a residual on the sky.
bool is_adjustable(const ObservationRecord& obs, Scope scope) {
    return (scope == Scope::kAll || is_selected(obs)) && !is_radar(obs) && obs.r > 0;
}

/// Gives a stretch of observations the opposite of the current one's state.
CommandResult toggle_stretch(Session& session, int first, int last, std::string message) {
    // Read once before the loop, because the current observation lies in the stretch itself and is
    // overwritten on the way. Both `first` and `last` are included.
    const bool include = !session.current_observation().is_included;
    for (int i = first; i <= last; ++i)
        session.observations[i].is_included = include;
    return {std::move(message), include};
}

/// `kind` is the letter before the value, or NUL for the text of an error ellipse.
bool change_sigmas(ObservationRecord& obs, char kind, double value, std::string_view text) {
    if (kind == 'm') {
        obs.mag_sigma = value;
    } else if (kind == 't') {
        // Typed in seconds but stored in days, so 43.2 becomes 0.0005.
        obs.time_sigma = value / kSecondsPerDay;
    } else if (kind == '*') {
        // One factor for both axes keeps the shape of the error ellipse: with 2, sigmas of 0.3 and
        // 0.6 become 0.6 and 1.2.
        obs.posn_sigma_1 *= value;
        obs.posn_sigma_2 *= value;
    } else {
        // Parses the whole text, as an ellipse needs more than the one number in `value`. A text
        // that yields no sigmas returns false, and the caller does not count the observation.
        return parse_posn_sigmas(obs, text) > 0;
    }
    return true;
}

std::string sigma_change_message(char kind, double value) {
    if (kind == 'm')
        return format_text("Magnitude sigma reset to %.3e", value);
    return kind == 't' ? format_text("Time sigma reset to %.3e seconds", value)
                       : "Positional uncertainty reset";
}

void restore_catalogue_bias(ObservationRecord& obs) {
    obs.ra = get_observed_ra(obs);
    obs.dec = get_observed_dec(obs);
    // Comes after both coordinates are set, so that the vector agrees with the new position.
    set_obs_vector(obs);
}

CommandResult zero_timing_errors(Session& session, Scope scope) {
    for (ObservationRecord& obs : session.observations) {
        if (!is_adjustable(obs, scope))
            continue;
        // The residual is in seconds and the shift in days: 86.4 s moves an observation by 0.001
        // day.
        const double days = compute_obs_motion(obs).time_resid / kSecondsPerDay;
        // An observation whose corrected time would leave the allowed range keeps its old time.
        if (allowed_jd_range.contains(obs.jd + days))
            shift_observation_time(obs, days);
    }
    // The shifts can put observations out of order, while other code takes the first and last
    // entries as the ends of the arc. A stable sort keeps observations of equal time in their
    // previous order.
    std::stable_sort(session.observations.begin(), session.observations.end(),
                     [](const ObservationRecord& a, const ObservationRecord& b) { return a.jd < b.jd; });
    return {format_text("Timing errors zeroed for %s obs", scope_name(scope))};
}

CommandResult zero_residuals(Session& session, Scope scope) {
    for (ObservationRecord& obs : session.observations) {
        if (is_adjustable(obs, scope)) {
            // The computed values are those stored by the last computation of residuals, so they
            // belong to the orbit of that moment. Times stay as they are, and no sorting is
            // needed.
            obs.ra = obs.computed_ra;
            obs.dec = obs.computed_dec;
            set_obs_vector(obs);
        }
    }
    return {format_text("RA/decs for %s obs set to computed values", scope_name(scope))};
}

}  // namespace

CommandResult select_current_tracklet(Session& session) {
    const unsigned count = select_tracklet(session.observations, session.list.current);
    return {format_text("%u observation(s) in tracklet", count)};
}

CommandResult select_current_station(Session& session) {
    // Writes the flag of each observation, whether it matches or not, so an earlier selection is
    // replaced and not extended.
    for (ObservationRecord& obs : session.observations)
        set_selected(obs, same_station(obs, session.current_observation()));
    return {};
}

CommandResult toggle_selected(Session& session) {
    unsigned included = 0, excluded = 0;
    for (const ObservationRecord& obs : session.observations)
        if (is_selected(obs))
            ++(obs.is_included ? included : excluded);
    // The minority state wins: with 3 included and 2 excluded, all five become excluded; with 1
    // included and 2 excluded, all three become included. A tie excludes. The message counts the
    // whole selection, also those that already had the new state.
    const bool include = included < excluded;
    for (ObservationRecord& obs : session.observations)
        if (is_selected(obs))
            obs.is_included = include;
    return {format_text("%u observation(s) toggled", included + excluded), include};
}

CommandResult toggle_current_tracklet(Session& session) {
    // Borrows the selection to reuse `toggle_selected`: the user's flags are saved, the tracklet
    // is selected and toggled, and the flags are put back. This works by index because nothing in
    // between adds, removes or reorders observations.
    std::vector<bool> selection;
    for (const ObservationRecord& obs : session.observations)
        selection.push_back(is_selected(obs));
    select_tracklet(session.observations, session.list.current);
    const CommandResult result = toggle_selected(session);
    for (size_t i = 0; i < selection.size(); ++i)
        set_selected(session.observations[i], selection[i]);
    return result;
}

CommandResult toggle_current_station(Session& session) {
    const ObservationRecord& current = session.current_observation();
    // Taken before the loop, since `current` refers to an element of the list that the loop
    // changes as well.
    const bool include = !current.is_included;
    for (ObservationRecord& obs : session.observations)
        if (same_station(obs, current))
            obs.is_included = include;
    return {format_text("All observations from %s toggled", current.mpc_code), include};
}

CommandResult toggle_later_observations(Session& session) {
    // The current observation belongs to the stretch here as well as in
    // `toggle_earlier_observations`, so it always changes state.
    return toggle_stretch(session, session.list.current, session.observation_count() - 1,
                          "All subsequent observations toggled");
}

CommandResult toggle_earlier_observations(Session& session) {
    return toggle_stretch(session, 0, session.list.current, get_text(kTextEarlierToggled));
}

CommandResult filter_outliers(Session& session) {
    // The cutoff is asked for in the unit in which the residuals are on display, and the filter is
    // told of it by its last argument, true for arcseconds.
    const bool in_sigmas = (session.display.residual_format & kResidualInSigmas) != 0;
    const double cutoff =
        ask_number(in_sigmas ? "Enter cutoff in sigmas :" : "Enter cutoff in arcseconds :").value_or(0);
    if (cutoff <= 0)
        return {};
    const int changes = filter_obs_by_residual(session.observations, cutoff, !in_sigmas);
    // A negative count stands for failure, and zero for a filter that changed nothing.
    if (changes <= 0)
        return {changes == 0 ? "No filtering done" : "Filtering FAILED"};
    return {
        format_text("Rejections at %.3f %s; %d changes", cutoff, in_sigmas ? "sigmas" : "arcsecs", changes)};
}

CommandResult extend_arc(Session& session) {
    constexpr double kResidualLimitSigmas = 100;
    constexpr double kLongestSpanDays = 20 * kDaysPerYear;
    // Counted before and after, so that the message gives the net gain.
    const int before = count_included(session.observations);
    extend_included_arc(session.observations, kResidualLimitSigmas, kLongestSpanDays);
    return {format_text("Extended %d obs", count_included(session.observations) - before)};
}

CommandResult set_selected_sigmas(Session& session) {
    const std::string answer = ask_text("Uncertainty of selected observation(s), in arcsec: ").value_or("");
    // The first character may name what to change: "t2.5" sets time sigmas of 2.5 seconds, "*2"
    // doubles positional sigmas, and a plain "0.5" is parsed as a positional uncertainty.
    const char kind = contains("mt*", char_at(answer, 0)) ? answer[0] : '\0';
    const double value = text_to_double(slice(answer, kind != '\0' ? 1 : 0));
    // Zero also stands for a cancelled prompt; a sigma or factor must be positive.
    if (value <= 0)
        return {};
    int changed = 0;
    for (ObservationRecord& obs : session.observations)
        if (is_selected(obs) && change_sigmas(obs, kind, value, answer))
            ++changed;
    return {sigma_change_message(kind, value) + format_text(" for %d observations", changed)};
}

CommandResult toggle_station_sigmas(Session&) {
    // Flips the load option alone; the sigmas of observations already loaded stay as they are.
    return flip_switch(load_options.use_station_sigmas, get_text(kTextStationSigmas));
}

CommandResult toggle_debiasing(Session& session) {
    // The direction follows from the setting before the flip, which is why `flip_switch` comes
    // last. Observations without any bias are skipped, as both states are the same for them.
    const auto convert = load_options.debias_enabled ? restore_catalogue_bias : remove_catalogue_bias;
    for (ObservationRecord& obs : session.observations)
        if (obs.ra_bias != 0 || obs.dec_bias != 0)
            convert(obs);
    return flip_switch(load_options.debias_enabled, "FCCT14 debiasing is");
}

CommandResult zero_all_timing_errors(Session& session) {
    return zero_timing_errors(session, Scope::kAll);
}

CommandResult zero_selected_timing_errors(Session& session) {
    return zero_timing_errors(session, Scope::kSelected);
}

CommandResult zero_all_residuals(Session& session) {
    return zero_residuals(session, Scope::kAll);
}

CommandResult zero_selected_residuals(Session& session) {
    return zero_residuals(session, Scope::kSelected);
}

CommandResult add_other_object(Session& session) {
    const ScopedValue kept_guess_mode(single_obs_guess_mode);  // the picker may set it, for a load
    const int index = select_object_in_file(session.input.objects);
    // A negative index means that nothing was picked, and must be caught before it is used as a
    // subscript.
    if (index < 0 || !add_object_observations(session, session.input.objects[index]))
        return {};
    if (debug_level != 0)
        debug_log("Now have %d obs\n", session.observation_count());
    // The new observations may have shifted the old indices, so the cursor goes to the start of
    // the included arc.
    session.list.current = get_included_range(session.observations).first;
    // Gives the merged list residuals from the present orbit, as the added observations have none
    // from it yet.
    set_locs(session.orbit, session.epoch, session.observations);
    return {.update_elements = true, .follow_cursor = true};
}

}  // namespace zelvanor
