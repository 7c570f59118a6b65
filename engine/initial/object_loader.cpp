/*
 * Turns one object of an observation file into its observations and a first orbit. Loading first
 * wipes the global state that the previous object left, then takes an orbit from the user's text,
 * a stored solution or a search, improves it if needed, and may make one second attempt. The steps
 * communicate through globals as much as through arguments: the force model, the perturber mask
 * and above all `sigma_availability`, whose value decides whether an orbit is improved, retried or
 * reported as doubtful. Hence the resets must come before an orbit is taken, and the doubts are
 * judged last.
 */
#include "engine/initial/object_loader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/default_epoch.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/first_fit.h"
#include "engine/initial/initial_orbit.h"
#include "engine/initial/state_text.h"
#include "engine/initial/stored_orbit.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/variant_output.h"
#include "lib/frames/angles.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/date_range.h"
#include "lib/time/delta_t.h"
#include "obs/loading/observation_reader.h"
#include "obs/observation_range.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {
namespace {

// Applies only while the second search runs: a capacity of 100 becomes 500 and then 100 again.
constexpr int kRetryCapacityFactor = 5;
constexpr double kDoubtfulRms = 3;  // sigmas
/// Most loads are over within this processor time, and a key typed meanwhile is meant for the main display.
constexpr double kSecondsOfTypeahead = 5;

void show_stored_orbit_status(int row, std::string_view text) {
    show_progress_text(row, 2, text);
    refresh_console();
}

/// An object known only by its orbit comes with one "Dummy" observation, which is now made to match.
void synthesize_observation(ObservationRecord& obs, const FirstOrbit& first, double absolute_magnitude) {
    shift_observation_time(obs, first.epoch + delta_t_seconds(first.epoch) / kSecondsPerDay - obs.jd);
    perturber_mask = kPlanetsAndMoon;
    // On failure the observation keeps its shifted time, but its observed position and magnitude
    // stay as they were loaded.
    if (set_locs(first.orbit, first.epoch, {&obs, 1}) != 0)
        return;
    // The observed position is copied from the computed one, so the observation agrees with the
    // orbit. The direction vector has to be set after both angles, or it would still belong to the
    // old position.
    obs.ra = obs.computed_ra = angle_0_to_2pi(obs.computed_ra);
    obs.dec = obs.computed_dec;
    set_obs_vector(obs);
    const double magnitude =
        absolute_magnitude + magnitude_offset(obs.solar_r, obs.r, vec3_length(obs.obs_posn));
    // Rounds to the nearest tenth, in line with the single decimal declared below: 18.26 becomes
    // floor(183.1) / 10, or 18.3.
    obs.obs_mag = std::floor(10 * magnitude + 0.5) / 10;
    obs.mag_precision = 1;
}

// Both conditions matter: a "Dummy" reference among several observations does not make the set a
// placeholder.
bool is_placeholder(std::span<const ObservationRecord> observations) {
    return observations.size() == 1 && std::string_view(observations.front().reference) == "Dummy";
}

// Makes the observations and the orbit consistent, in whichever direction applies: a placeholder
// is rewritten to fit the orbit, while real observations only get their computed positions. The
// force model has to be set beforehand, since the positions are computed with it.
void apply_known_orbit(std::span<ObservationRecord> observations, const FirstOrbit& first,
                       double absolute_magnitude) {
    if (is_placeholder(observations))
        synthesize_observation(observations.front(), first, absolute_magnitude);
    else
        set_locs(first.orbit, first.epoch, observations);
}

// Returns false both when there is no text and when it cannot be read, so the caller goes on to
// the next source in either case.
bool take_state_text(std::span<ObservationRecord> observations, FirstOrbit& first) {
    const std::string& text = first_orbit_options.user_state_vector_text;
    if (text.empty())
        return false;
    const std::optional<GivenOrbit> given = parse_state_text(text);
    if (!given) {
        show_and_log_error(
            format_text("The orbit given with -v cannot be read, and is not used:\n%.200s", text.c_str()));
        // Cleared so that the next objects, or a second attempt on this one, do not report the
        // same error again.
        first_orbit_options.user_state_vector_text.clear();
        return false;
    }
    set_force_model(given->force_model);
    first.orbit = given->orbit;
    first.epoch = given->epoch;
    // Saved before any improvement, so that undoing can lead back to the orbit as it was given.
    save_orbit_for_undo(first.epoch, first.orbit);
    apply_known_orbit(observations, first, given->absolute_magnitude);
    return true;
}

std::optional<OrbitSource> take_stored_orbit(std::span<ObservationRecord> observations, FirstOrbit& first) {
    if (first_orbit_options.never_use_stored_orbit)
        return std::nullopt;
    // The lookup gets the packed designation and the length of the arc in days. Both are read from
    // the first and last records, so the observations must be in order of time and not empty.
    const StoredOrbit stored = load_sof_orbit(kSavedOrbitsFile, observations.front().packed_id,
                                              observations.back().jd - observations.front().jd);
    if (!stored.found())
        return std::nullopt;
    show_stored_orbit_status(2, "Stored soln loaded");
    first.orbit = stored.orbit;
    first.epoch = stored.elements.epoch;
    const bool is_parabolic = stored.status == StoredOrbitStatus::kLoadedParabolic;
    // Added to, not replaced: the hint of a stored orbit may name moons or asteroids that it was fitted with.
    if (!is_parabolic)
        perturber_mask |= kPlanetsAndMoon;
    apply_known_orbit(observations, first, stored.elements.abs_mag);
    return is_parabolic ? OrbitSource::kStoredParabolic : OrbitSource::kGiven;
}

// Tries the sources in a fixed order, and the first that yields an orbit wins. Sigmas are marked
// absent at the start, so any that are present afterwards were found along with this orbit.
OrbitSource take_first_orbit(std::span<ObservationRecord> observations, FirstOrbit& first) {
    set_force_model(kGravityOnly);
    sigma_availability = kNoSigmas;
    if (take_state_text(observations, first))
        return OrbitSource::kGiven;
    if (const std::optional<OrbitSource> source = take_stored_orbit(observations, first))
        return *source;
    // On a second attempt the mask may still hold the planets that the stored orbit brought in;
    // the search has to start without them.
    perturber_mask = 0;
    first.epoch = initial_orbit(observations, first.orbit);
    return OrbitSource::kObservations;
}

/// An orbit that was given has no sigmas yet, so it always does.
bool needs_improvement(std::span<const ObservationRecord> observations) {
    // An orbit from ranging can arrive with sigmas and is then left alone, unless the user asks
    // for least squares or there is a radar observation among the data.
    return sigma_availability == kNoSigmas || first_orbit_options.always_refine_initial_orbit ||
           std::any_of(observations.begin(), observations.end(), is_radar);
}

// Runs the whole sequence again, with room for more ranging orbits. It has to be called through
// `retry`, whose scoped option keeps the nested call from retrying in turn.
OrbitSource retry_with_more_ranging(std::span<ObservationRecord> observations, FirstOrbit& first) {
    debug_log("%s failed; trying more SR orbits\n", observations.front().packed_id);
    const int capacity = sr_orbits.capacity;
    alloc_sr_orbits(kRetryCapacityFactor * capacity);
    const OrbitSource source = get_initial_orbit(observations, first);
    alloc_sr_orbits(capacity);
    return source;
}

/// An observation that was made from the orbit can give no better one.
bool deserves_retry(std::span<const ObservationRecord> observations, OrbitSource source) {
    // `never_use_stored_orbit` has two roles here: it is the user's option, and it is also what
    // `retry` sets to mark a second attempt. So with that option on, even a failed search is not
    // repeated.
    return sigma_availability == kNoSigmas && !first_orbit_options.never_use_stored_orbit &&
           !(source != OrbitSource::kObservations && is_placeholder(observations)) &&
           !user_has_lost_patience();
}

/// A search goes on with the arc that it has left included, which may be short enough for ranging. A stored
/// solution gives way to a search on all usable observations.
OrbitSource retry(std::span<ObservationRecord> observations, FirstOrbit& first, OrbitSource failed_source) {
    // The nested `get_initial_orbit` skips the stored solution and sees `deserves_retry` come out
    // false, which limits the recursion to one level. The user's own setting returns when this
    // scope ends.
    const ScopedValue only_once(first_orbit_options.never_use_stored_orbit, true);
    if (failed_source == OrbitSource::kObservations)
        return retry_with_more_ranging(observations, first);
    show_stored_orbit_status(3, "Stored soln FAILED");
    // Observations that were left out while the stored solution was being improved get another
    // chance, except those that must never be included.
    for (ObservationRecord& obs : observations)
        obs.is_included = !is_never_included(obs);
    return get_initial_orbit(observations, first);
}

// Counts what could be included, whether or not it is at present; `count_included` gives the other
// number.
int count_usable(std::span<const ObservationRecord> observations) {
    return static_cast<int>(observations.size() -
                            std::count_if(observations.begin(), observations.end(), is_never_included));
}

/// A covariance describes the surroundings of an orbit, and cannot warn that it is the wrong one altogether:
/// one that misses its observations, or one through three of them, which any three allow.
void withdraw_unfounded_sigmas(std::span<const ObservationRecord> observations) {
    constexpr double kMisfitRms = 20;  // sigmas
    constexpr int kAlwaysFitted = 3;
    const int n_used = count_included(observations);
    // Three used out of ten usable is arbitrary, but three out of three is not, because no
    // observation is left to contradict the orbit.
    const bool is_arbitrary = n_used <= kAlwaysFitted && n_used < count_usable(observations);
    // Sigmas of other kinds, such as those from ranging, are left alone. A NaN rms is not below
    // the limit, so it leads to withdrawal as well.
    if (sigma_availability != kCovarianceSigmas ||
        (!is_arbitrary && weighted_rms_of_residuals(observations) < kMisfitRms))
        return;
    sigma_availability = kNoSigmas;
    uncertainty_parameter = kUncertaintyNotDetermined;
}

/// What is doubtful about a first orbit; empty when nothing is.
std::string describe_problems(std::span<const ObservationRecord> observations) {
    // With one usable observation or none, there is nothing to compare, and no doubt is reported.
    const int n_usable = count_usable(observations);
    if (n_usable <= 1)
        return {};
    std::string note;
    const int n_used = count_included(observations);
    // The division is in integers: of 10 usable observations, 6 in use are reported (20 / 3 gives
    // 6), but 7 are not.
    if (2 * n_usable / 3 >= n_used)
        append_format(note, " %d of %d observations used", n_used, n_usable);
    const ObservationRange arc = get_included_range(observations);
    const double used_span = observations[arc.last].jd - observations[arc.first].jd;
    const double full_span = observations.back().jd - observations.front().jd;
    // Reported when less than half of the time span is in use: 40 days out of 100 are, 50 are not.
    if (full_span / 2 > used_span)
        append_format(note, " %f/%f of arclength used", used_span, full_span);
    if (sigma_availability == kNoSigmas)
        note += " no sigmas";
    if (const double rms = weighted_rms_of_residuals(observations); rms > kDoubtfulRms)
        append_format(note, " rms=%f", rms);
    return note;
}

// Replaces the number of observations that the file scan found with the number actually read. When
// debugging, it goes on even if the two agree, so that the log has an entry for every object.
void correct_scan_count(ObjectId& object, std::span<const ObservationRecord> observations) {
    const int count = static_cast<int>(observations.size());
    if (!debug_level && count == object.n_obs)
        return;
    debug_log(" %d observations loaded\n", count);
    object.n_obs = count;
    if (count > 0)
        debug_log("%s\n", format_date_range(observations.front().jd, observations.back().jd).c_str());
}

/// An object seen from the Dawn spacecraft has its elements about Ceres; the next gets back the centre chosen
/// before, unless another has been chosen since.
void give_back_element_center() {
    // The exchange empties the remembered centre, so it is given back at most once.
    const std::optional<int> chosen = std::exchange(element_center_before_ceres, std::nullopt);
    if (chosen && element_center == kCeresCenter)
        element_center = *chosen;
}

void forget_previous_object(const ObjectId& object) {
    set_force_model(kGravityOnly);
    perturber_mask = 0;
    encountered_planets = 0;
    give_back_element_center();
    set_self_exclusion(object.packed_desig);
    const std::string_view name = object.display_name;
    // A display name that starts with "(433)" gives 433; one without an opening parenthesis gives
    // 0.
    current_object_number = name.starts_with('(') ? text_to_int(slice(name, 1)) : 0;
    set_srp_scale_from_text();
    sigma_availability = kNoSigmas;
    uncertainty_parameter = kUncertaintyNotDetermined;
    reset_improvement_state();
    sr_orbits.orbits.clear();
    variant_output.clear_variant_counts();
}

}  // namespace

OrbitSource get_initial_orbit(std::span<ObservationRecord> observations, FirstOrbit& first) {
    const OrbitSource source = take_first_orbit(observations, first);
    // Set before the early return, so that an orbit that needs no improvement has a valid epoch to
    // show as well.
    first.epoch_shown = first.epoch;
    if (!needs_improvement(observations))
        return source;
    // Only a searched orbit may move its display epoch, and only when the setting is empty. A
    // given or stored orbit is shown at its own epoch.
    if (source == OrbitSource::kObservations && get_setting("KEEP_PREVIOUS_EPOCH").empty())
        first.epoch_shown = epoch_to_use(observations, first.orbit, first.epoch);
    improve_first_orbit(observations, first, source);
    return deserves_retry(observations, source) ? retry(observations, first, source) : source;
}

LoadedObject load_object(std::FILE* file, ObjectId& object) {
    first_warning_text.clear();  // the pseudo-MPEC repeats a warning about its own object
    LoadedObject loaded;
    loaded.observations = read_object_observations(file, object.packed_desig, object.n_obs);
    correct_scan_count(object, loaded.observations);
    // Comes before the test for an empty result, so that an object without observations does not
    // inherit the state of the one before it.
    forget_previous_object(object);
    if (loaded.observations.empty())
        return loaded;
    // The limit is a point on the processor clock and not a duration: if the clock stands at 12
    // seconds, keys are ignored until it reaches 17. The previous value returns when loading ends.
    const ScopedValue patience(integration_control.keys_ignored_until,
                               processor_seconds() + kSecondsOfTypeahead);
    if (get_initial_orbit(loaded.observations, loaded) == OrbitSource::kObservations) {
        // Chosen anew because the improvement may have changed both the orbit and the set of
        // included observations.
        loaded.epoch_shown = epoch_to_use(loaded.observations, loaded.orbit, loaded.epoch);
        // Must come before the problems are described, so that withdrawn sigmas show up in the
        // note as missing.
        withdraw_unfounded_sigmas(loaded.observations);
    }
    if (const std::string note = describe_problems(loaded.observations); !note.empty())
        write_program_file("errors.txt", "ca",
                           format_text("%s : %s\n", object.packed_desig.c_str(), note.c_str()));
    return loaded;
}

}  // namespace zelvanor
