/*
 * Finds starting orbits by the methods of Gauss and Herget, by simplex searches, by linearizing,
 * and by guesses of a Kreutz, transfer or circular orbit. A command fills an OrbitTrial, judges
 * whether a solution was found and passes both to conclude, which adopts the trial or reports the
 * failure. The session's r1 and r2 feed the Herget steps and are brought up to date after methods
 * that change them. Counters in session.steps remember which of several solutions comes next, so
 * repeating a command walks through them.
 */
#include "ui/commands/initial_orbit_commands.h"

#include <cmath>
#include <utility>

#include "engine/dynamics/force_model.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/least_squares.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/simplex_searches.h"
#include "engine/initial/circular_orbit.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/gauss.h"
#include "engine/initial/herget.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/orbit_guesses.h"
#include "engine/initial/transfer_orbit.h"
#include "lib/support/constants.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "obs/observation_range.h"
#include "ui/commands/orbit_trial.h"
#include "ui/commands/typed_numbers.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr char kHergetFailed[] = "Herget step FAILED";

struct Messages {
    std::string success;
    std::string failure;
};

// The trial is moved from on adoption, so callers must not use it, or references into it,
// afterwards. A solution that cannot be adopted gets the same message as none at all, and
// update_elements tells callers which way it went.
CommandResult conclude(Session& session, bool found, OrbitTrial& trial, const Messages& messages) {
    if (!found || !adopt_trial(session, std::move(trial)))
        return {messages.failure};
    return {.message = messages.success, .update_elements = true};
}

CommandResult conclude_with_distances(Session& session, bool found, OrbitTrial& trial,
                                      const Messages& messages) {
    const CommandResult result = conclude(session, found, trial, messages);
    // The distances are derived again only when the session has a new orbit; after a failure the
    // old ones still fit.
    if (result.update_elements)
        refresh_herget_distances(session);
    return result;
}

OrbitTrial start_undoable_trial(const Session& session) {
    // Saved before any search, so a failed attempt also leaves an entry to undo.
    save_orbit_for_undo(session.epoch, session.orbit);
    return start_trial(session);
}

bool move_to_arc_start(OrbitTrial& trial) {
    return move_trial_to(trial, arc_start_time(trial.observations)) == 0;
}

// Tries the root whose number is stored and returns the epoch, or 0 for no solution. The number
// then moves on, so repeated calls go through the roots in turn.
double gauss_orbit_for_next_root(OrbitTrial& trial, int& root) {
    double epoch = gauss_initial_orbit(trial.observations, trial.orbit, 1, root);
    // Past the last root the search starts again. With two roots, calls use 0 and 1; the third
    // fails at 2, falls back to 0 and leaves 1 for the next call. A failure at 0 is not retried.
    if (epoch == 0 && root > 0) {
        root = 0;
        epoch = gauss_initial_orbit(trial.observations, trial.orbit, 1, root);
    }
    ++root;
    return epoch;
}

CommandResult run_gauss(Session& session, std::optional<double> distance) {
    // The perturbers are switched off before the trial starts and stay off afterwards, even when
    // no solution is found.
    perturber_mask = 0;
    OrbitTrial trial = start_undoable_trial(session);
    // The first element of the orbit carries the given distance into the solver, which overwrites
    // it with the solution.
    if (distance)
        trial.orbit[0] = *distance;
    // A given distance leaves the stored root number untouched. An epoch of 0 is the solver's sign
    // of failure.
    trial.epoch = distance ? gauss_initial_orbit(trial.observations, trial.orbit, 1, kGaussGivenDistance)
                           : gauss_orbit_for_next_root(trial, session.steps.gauss_root);
    return conclude_with_distances(session, trial.epoch != 0, trial,
                                   {"Gauss solution found", "Gauss method failed!"});
}

CommandResult run_herget_step(Session& session, bool linearize) {
    OrbitTrial trial = start_undoable_trial(session);
    // A local copy, because the step corrects the distances in place and the session must keep its
    // own if the step fails.
    EndDistances distances{session.r1, session.r2};
    trial.epoch = arc_start_time(trial.observations);
    // Zero means success. Linearizing starts from the orbit of the corrected step, so it runs only
    // when that step has worked.
    const bool found =
        corrected_herget_step(trial.observations, distances, trial.orbit, session.constraints) == 0 &&
        (!linearize || linearize_orbit(trial.observations, trial.orbit) == 0);
    const CommandResult result = conclude(session, found, trial, {"Herget step taken", kHergetFailed});
    // The corrected distances come from the step itself, so they are copied rather than derived
    // again.
    if (result.update_elements) {
        session.r1 = distances.r1;
        session.r2 = distances.r2;
    }
    return result;
}

CommandResult run_extended_herget_step(Session& session, int mode, double epoch) {
    OrbitTrial trial = start_trial(session);
    // The trial must be at the requested epoch before the step, so a failed move skips it.
    const bool found = move_trial_to(trial, epoch) == 0 &&
                       herget_step_n_params(trial.orbit, trial.observations, mode, epoch) == 0;
    return conclude(session, found, trial, {"", kHergetFailed});
}

/// "*x" multiplies the damping by x, "-x" makes it 10^-x, and "x" sets it.
CommandResult change_damping(std::string_view text) {
    // From a damping of 0.01, "*10" gives 0.1, "-3" gives 0.001 and "0.5" gives 0.5.
    const double old_lambda = damping_lambda;
    if (text.starts_with('*'))
        damping_lambda *= text_to_double(slice(text, 1));
    else if (text.starts_with('-'))
        damping_lambda = std::pow(0.1, text_to_double(slice(text, 1)));
    else
        damping_lambda = text_to_double(text);
    return {.message = format_text("Lambda changed from %.3e to %.3e", old_lambda, damping_lambda),
            .update_elements = true};
}

/// The body that a leading letter names, which is taken off the text; else the Sun.
int take_body_letter(std::string_view& text) {
    constexpr std::string_view kLetters = "mveMjsunpl";  // Mercury to Pluto, then the Moon
    // Case matters: "m" is Mercury and "M" is Mars, while "s" is Saturn and not the Sun.
    const size_t index = kLetters.find(char_at(text, 0));
    if (index == std::string_view::npos)
        return kSun;
    text.remove_prefix(1);
    // Bodies count from 1, so the index is raised by one: "e0.98" finds index 2, returns 3 and
    // leaves "0.98" in the text.
    return static_cast<int>(index) + 1;
}

}  // namespace

CommandResult solve_by_gauss(Session& session) {
    return run_gauss(session, std::nullopt);
}

CommandResult solve_by_gauss_from_distance(Session& session) {
    // A cancelled prompt gives no distance, and the command then acts like solve_by_gauss and
    // takes the next root.
    return run_gauss(session, ask_number("Initial Gauss rho: "));
}

CommandResult set_herget_distances(Session& session) {
    const std::optional<std::string> answer = ask_text("Enter new R1, R2: ");
    if (!answer)
        return {};
    // Two distances are tried first. They are only stored here; apply_herget_distances or a Herget
    // step makes an orbit of them.
    if (const std::optional<EndDistances> distances = parse_end_distances(*answer)) {
        session.r1 = distances->r1;
        session.r2 = distances->r2;
        return {.message = format_text("R1 = %f; R2 = %f", session.r1, session.r2), .update_elements = true};
    }
    // The letter is cut off before the rest is read, so "l*10" multiplies the damping by ten.
    if (answer->starts_with('l'))
        return change_damping(slice(*answer, 1));
    // With no number after the "g", the factor keeps its value.
    if (std::string_view factor = slice(*answer, 1); answer->starts_with('g'))
        relativity_factor = take_double(factor).value_or(relativity_factor);
    return {.update_elements = true};
}

CommandResult apply_herget_distances(Session& session) {
    OrbitTrial trial = start_undoable_trial(session);
    trial.epoch = arc_start_time(trial.observations);
    // Uses the two distances exactly as they are, where take_herget_step also corrects them.
    const bool found = herget_step(trial.observations, session.r1, session.r2, trial.orbit) == 0;
    return conclude(session, found, trial,
                    {format_text("Radii set: %f %f", session.r1, session.r2), kHergetFailed});
}

CommandResult take_herget_step(Session& session) {
    return run_herget_step(session, false);
}

CommandResult take_linearized_herget_step(Session& session) {
    return run_herget_step(session, true);
}

CommandResult take_body_range_step(Session& session) {
    return run_extended_herget_step(session, kHergetBodyRangeAndOffsets, session.epoch);
}

CommandResult take_configured_herget_step(Session& session) {
    // The mode is read from the "H" setting at each call, and the epoch is the time of the very
    // first observation.
    return run_extended_herget_step(session, setting_as_int("H"), session.observations.front().jd);
}

CommandResult linearize_current_orbit(Session& session) {
    OrbitTrial trial = start_undoable_trial(session);
    // The orbit is integrated to the start of the arc first, and a failed move skips the
    // linearizing.
    const bool found = move_to_arc_start(trial) && linearize_orbit(trial.observations, trial.orbit) == 0;
    return conclude(session, found, trial, {"Orbit linearized", "Linearizing FAILED"});
}

CommandResult search_distances_by_simplex(Session& session) {
    OrbitTrial trial = start_undoable_trial(session);
    // The search gives no status here, so a changed orbit is the proof of success. Fewer than two
    // usable observations leave the orbit as it was, which is reported as a failure.
    const OrbitVector before = trial.orbit;
    // This is a view into the trial's observations and must not be used once the trial has been
    // adopted.
    const std::span<ObservationRecord> arc = trim_excluded_obs(trial.observations);
    trial.epoch = arc_start_time(trial.observations);
    if (arc.size() > 1)
        simplex_r1_r2_search(arc, trial.orbit, session.r1, session.r2, session.constraints);
    return conclude_with_distances(session, trial.orbit != before, trial,
                                   {"Simplex method used", "Simplex method FAILED"});
}

CommandResult search_parameters_by_simplex(Session& session) {
    OrbitTrial trial = start_undoable_trial(session);
    const std::span<ObservationRecord> arc = trim_excluded_obs(trial.observations);
    // The search begins from the current orbit, which therefore has to be moved to the arc start.
    // Success here means that the search could run, not that it changed the orbit.
    const bool can_search = arc.size() > 1 && move_to_arc_start(trial);
    if (can_search)
        simplex_all_params_search(arc, trial.orbit, session.constraints);
    return conclude_with_distances(session, can_search, trial,
                                   {"Superplex method used", "Superplex method FAILED"});
}

CommandResult guess_kreutz_orbit(Session& session) {
    const std::optional<double> q = ask_number("Enter Kreutz perihelion distance:");
    if (!q)
        return {};
    OrbitTrial trial = start_trial(session);
    bool& far = session.steps.kreutz_far_crossing;
    const double r = kreutz_orbit_guess(session.current_observation(), trial.orbit, *q, !far);
    // The choice flips for a negative r as well, although only a positive one is adopted; with no
    // crossing at all it stays.
    if (r != 0)  // the two crossings in turn
        far = !far;
    // The light left the object r / c before the observation. At 1 AU this puts the epoch about
    // 0.0058 days, or 8.3 minutes, earlier.
    trial.epoch = session.current_observation().jd - r / kSpeedOfLight;
    return conclude(session, r > 0, trial, {format_text("Kreutz r = %f AU", r), "No Kreutz orbit found"});
}

CommandResult guess_orbit_at_body_range(Session& session) {
    constexpr double kLargestValueInAu = 300;
    const std::string answer = ask_text("Enter peri/apohelion distance: ").value_or("");
    std::string_view text = answer;
    // The letter has to be taken off before the number is read below. The chosen centre holds only
    // until this command returns.
    const ScopedValue center(distance_center_body, take_body_letter(text));
    const double value = text_to_double(text);
    // Zero also covers a cancelled prompt, since that gives an empty text.
    if (value == 0)
        return {};
    OrbitTrial trial = start_trial(session);
    trial.epoch = trial.observations.front().jd;
    // Values up to 300 are taken as AU and larger ones as kilometres: "e400000" means 400000 km
    // from the Earth, about 0.00267 AU, while "e0.5" means 0.5 AU.
    const bool found =
        transfer_orbit_at_body_range(trial.orbit, trial.observations.front(), trial.observations.back(),
                                     value > kLargestValueInAu ? value / kKmPerAu : value) == 0;
    return conclude(session, found, trial, {"", "No orbit found at that distance"});
}

CommandResult guess_circular_orbit(Session& session) {
    OrbitTrial trial = start_trial(session);
    const ObservationRange arc = get_included_range(trial.observations);
    ObservationRecord& first = trial.observations[arc.first];
    // The counter moves on only when the arc has two different included observations, as the short
    // circuit skips the search otherwise. Each further call asks for the next solution.
    const bool found =
        arc.first < arc.last && circular_orbit_search(first, trial.observations[arc.last], trial.orbit,
                                                      session.steps.circular_solution++) == 0;
    // Corrected for light time with the distance held in the first observation. It is read after
    // the search, and before the trial that owns the observation is moved away.
    trial.epoch = first.jd - first.r / kSpeedOfLight;
    return conclude_with_distances(session, found, trial, {"", "No circular orbits found"});
}

}  // namespace zelvanor
