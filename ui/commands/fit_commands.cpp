/*
 * Improves the orbit by least-squares steps, by moves along the line of variations and by a
 * Metropolis search, and changes the settings that steer these fits. Each such step works on an
 * OrbitTrial started from the session, and the session takes the trial over only on success, so a
 * failed step leaves the old orbit in place. The moves along the line need the eigenvectors of an
 * earlier fit in the shared eigenvects. Undo works on the session directly and then recomputes the
 * positions.
 */
#include "ui/commands/fit_commands.h"

#include <utility>

#include "engine/dynamics/force_model.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/line_of_variations.h"
#include "engine/fitting/observation_weights.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/uncertainty.h"
#include "engine/variants/metropolis.h"
#include "lib/support/clocks.h"
#include "lib/support/log.h"
#include "obs/observation_range.h"
#include "output/elements/element_format.h"
#include "output/elements/variant_counts.h"
#include "ui/terminal/input.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

constexpr char kNoLineOfVariations[] = "No LOV along which to improve";

// A cancelled prompt gives an empty text, which leaves the orbit unconstrained.
std::string ask_constraints() {
    constexpr size_t kLongestConstraints = 90;
    // The Kreutz, Meyer and Marsden groups of comets that pass near the Sun.
    constexpr std::pair<std::string_view, std::string_view> kShorthands[] = {
        {"K", "e=1,b=282.81,l=35.22"}, {"Me", "e=1,i=72,O=72"}, {"Ma", "e=1,i=26,O=81"}};
    const std::optional<std::string> answer = ask_text(
        "Enter limits on the orbit (e.g.,  'e=0' or 'q=2.3' or 'q=.7,P=1.4').\n"
        "Constraints can be placed on e, q, Q, P, a, n, O, o, or i.",
        {}, kLongestConstraints);
    // A shorthand must be the whole answer, in the same case: "K" becomes "e=1,b=282.81,l=35.22",
    // while "k" or "K,q=.01" is returned as typed.
    for (const auto& [name, constraints] : kShorthands)
        if (answer == name)
            return std::string(constraints);
    return answer.value_or("");
}

}  // namespace

int fit_at_mid_arc(OrbitTrial& trial, const Session& session, SecondEpoch epoch_choice, int n_steps) {
    int status = move_trial_to(trial, mid_arc_time(trial.observations));
    // If the move to mid-arc fails, no step is taken and the status of the move is returned. After
    // a nonzero status the trial may be half changed and should be dropped.
    for (int step = 0; step < n_steps && status == 0; ++step)
        status = full_improvement(trial.observations, trial.orbit, trial.epoch, session.constraints,
                                  epoch_choice, session.epoch_shown);
    return status;
}

void note_failed_fit(int status) {
    debug_log("Full improvement fail %d\n", status);
    reset_variant_counts(VariantMode::kStatisticalRanging);
}

std::string full_step_message(bool succeeded, bool interrupted, double start_seconds) {
    // An interruption outranks success in the text, so a step that was adopted can still be
    // announced as interrupted.
    const char* outcome = interrupted ? "User interrupted step"
                          : succeeded ? "Full step taken"
                                      : "Full step FAILED";
    // The time is processor time, not wall time: a start at 2.0 and a reading of 3.25 give "Full
    // step taken(1.25000 s)".
    return format_text("%s(%.5f s)", outcome, processor_seconds() - start_seconds);
}

CommandResult take_full_step(Session& session) {
    const double start_seconds = processor_seconds();
    // Saved before the fit, so an undo entry exists whether or not the step succeeds.
    save_orbit_for_undo(session.epoch, session.orbit);
    const bool shows_sigmas = (session.display.element_format & kElementsWithSigmas) != 0;
    OrbitTrial trial = start_trial(session);
    // With sigmas on display, the second epoch is the one that the session shows; otherwise the
    // fit may choose it.
    const int status =
        fit_at_mid_arc(trial, session, shows_sigmas ? SecondEpoch::kAsGiven : SecondEpoch::kChoose, 1);
    if (status == 0)
        adopt_fitted_trial(session, std::move(trial));
    else
        note_failed_fit(status);
    // Done after the adoption and also after a failure, so the two distances match whichever orbit
    // the session now holds.
    refresh_herget_distances(session);
    // Taking the pending key here both tells whether the user interrupted the step and keeps that
    // key from being read as the next command.
    return {.message = full_step_message(status == 0, drop_pending_key(), start_seconds),
            .update_elements = status == 0};
}

CommandResult undo_orbit_change(Session& session) {
    // Restoring overwrites session.epoch, and forget_uncertainty needs the epoch from before as
    // well as the new one.
    const double old_epoch = session.epoch;
    if (!restore_orbit_from_undo(session.epoch, session.orbit))
        return {"No more orbits to undo!"};
    forget_uncertainty(old_epoch, session.epoch);
    // The stored positions and residuals still belong to the undone orbit until this call replaces
    // them.
    set_locs(session.orbit, session.epoch, session.observations);
    return {.message = "Last orbit operation undone", .update_elements = true};
}

CommandResult forget_covariance(Session&) {
    reset_improvement_state();
    return {};
}

CommandResult compute_whole_arc(Session& session) {
    OrbitTrial trial = start_trial(session);
    // Computed on the trial, so an unusable orbit leaves the session's residuals alone. The orbit
    // itself does not change, hence no request to update the elements.
    if (set_locs(trial.orbit, trial.epoch, trial.observations) != 0)
        return {kUnusableOrbit};
    adopt_fitted_trial(session, std::move(trial));
    return {"Full arc set"};
}

CommandResult step_along_variations(Session& session) {
    double& total_sigmas = session.steps.lov_sigmas;
    if (eigenvects.empty())
        return {};
    const std::optional<std::string> answer = ask_text("Enter sigma: ");
    if (!answer)
        return {};
    // Zero makes no move: it only restarts the running total, and the current orbit becomes the
    // new origin.
    if (answer->starts_with('0')) {
        total_sigmas = 0;
        return {};
    }
    const double sigmas = text_to_double(*answer);
    OrbitTrial trial = start_trial(session);
    trial.orbit = step_along_eigenvector(session.orbit, sigmas);
    if (!adopt_trial(session, std::move(trial)))
        return {kUnusableOrbit};
    // Added only once the trial is adopted, so the total matches the moves made: 1.5 and then -0.5
    // leave 1.0.
    total_sigmas += sigmas;
    return {
        .message = format_text("Epoch = %f (%f); sigma %f", session.epoch, session.epoch_shown, total_sigmas),
        .update_elements = true};
}

CommandResult improve_along_variations(Session& session) {
    if (eigenvects.empty())
        return {kNoLineOfVariations};
    OrbitTrial trial = start_trial(session);
    // The search shifts the trial along the first eigenvector and returns the size of the shift,
    // so the list must not be empty.
    const double sigmas =
        lov_improvement_step(trial.orbit, trial.epoch, eigenvects.front(), trial.observations);
    if (!adopt_trial(session, std::move(trial)))
        return {kUnusableOrbit};
    return {.message = format_text("Adjusted by %f sigmas", sigmas), .update_elements = true};
}

CommandResult run_metropolis_search(Session& session) {
    const int n_steps = text_to_int(ask_text("Number Metropolis steps: ").value_or(""));
    // A cancelled prompt is read as empty text; a count of zero or less runs no search.
    if (n_steps <= 0)
        return {};
    OrbitTrial trial = start_trial(session);
    if (metropolis_orbit_search(trial.observations, trial.orbit, trial.epoch, n_steps) != 0)
        return {kNoLineOfVariations};
    if (!adopt_trial(session, std::move(trial)))
        return {kUnusableOrbit};
    return {.update_elements = true};
}

CommandResult toggle_constraints(Session& session) {
    const bool was_constrained = !session.constraints.empty();
    // Existing constraints are cleared without a question; the prompt appears only when there are
    // none.
    session.constraints = was_constrained ? "" : ask_constraints();
    // Called on both paths, so that clearing the constraints is passed on to the force model too.
    set_srp_scale_from_text(session.constraints);
    return {was_constrained ? "Orbit is now unconstrained" : ""};
}

CommandResult set_blunder_probability(Session&) {
    // A cancelled prompt keeps the present value.
    filtering.blunder_probability =
        ask_number("Blunder probability: ").value_or(filtering.blunder_probability);
    return {};
}

CommandResult toggle_symmetric_derivatives(Session&) {
    return flip_switch(symmetric_partials, "Symmetric derivatives are");
}

CommandResult toggle_outside_of_arc(Session&) {
    return flip_switch(final_locs_all_obs, "Setting outside of arc turned");
}

CommandResult announce_automatic_repeat(Session&) {
    return {"Automatic full improvement repeat is", true};
}

}  // namespace zelvanor
