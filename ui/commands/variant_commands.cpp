/*
 * Produces variants of the orbit to show how well it is determined. A run is a chain of single
 * steps: `start_run` resets the counts and asks for the noise, and `take_automatic_step` makes one
 * variant, adopts it as the session's orbit, adds it to the statistics and asks by `repeat` to be
 * called again. What must last from step to step is kept in `variant_run`. The batch commands, in
 * contrast, compute their whole set of orbits in one call.
 */
#include "ui/commands/variant_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/element_stats.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/extended_herget.h"
#include "engine/variants/monte_carlo.h"
#include "engine/variants/observation_noise.h"
#include "engine/variants/range_intervals.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/statistical_ranging.h"
#include "engine/variants/variant_output.h"
#include "lib/support/clocks.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "output/elements/variant_counts.h"
#include "ui/commands/fit_commands.h"
#include "ui/commands/typed_numbers.h"
#include "ui/terminal/input.h"
#include "ui/widgets/prompt_box.h"
#include "ui/widgets/text_viewer.h"

namespace zelvanor {
namespace {

constexpr int kTextVariantCountQuestion = 2101;
constexpr int kFitsPerVariant = 5;
// From this many variants on, each further one rewrites the sigma file.
constexpr int kFewestVariantsForSigmas = 4;

/// What the automatic steps of one run have in common.
struct VariantRun {
    int next_candidate = 0;  ///< of ranging; unlike `variant_count` it also passes the ones that fail
    int center = kSun;       ///< of the first variant; orbits about other bodies stay out of the statistics
    ElementStats stats;
    ElementsRecord latest_elements;
};
// Global because each step is a command call of its own. It starts afresh with a new run and after
// a failed Monte Carlo fit.
VariantRun variant_run;

int find_ranging_variant(OrbitTrial& trial) {
    SrOrbit candidate{.orbit = trial.orbit};
    // The number advances even when the candidate fails, so the next step tries another one and
    // does not repeat the failure.
    const int status = sr_candidate_orbit(candidate, trial.observations, variant_run.next_candidate++);
    // An orbit reported as out of reach is still used; other non-zero statuses reject the
    // candidate.
    if (status != 0 && status != kRangingOutOfReach)
        return status;
    set_state(trial.orbit, state_of(candidate.orbit));
    linearize_orbit(trial.observations, trial.orbit);
    // Ranging gives its orbits at the first included observation, so the trial's epoch must
    // follow.
    trial.epoch = arc_start_time(trial.observations);
    return 0;
}

int find_noisy_variant(OrbitTrial& trial, const Session& session) {
    const StoredRaDecs stored = add_noise_to_observations(trial.observations, session.monte_carlo_noise);
    const int status = variant_mode == VariantMode::kStatisticalRanging
                           ? find_ranging_variant(trial)
                           : fit_at_mid_arc(trial, session, SecondEpoch::kChoose, kFitsPerVariant);
    // Done on failure too. An adopted trial hands its observations to the session, and without
    // this the noise of successive variants would pile up in them.
    restore_stored_ra_decs(trial.observations, stored);
    return status;
}

void add_to_statistics(const Session& session) {
    // A copy is moved to the epoch on display, as elements can be compared only at one common
    // epoch; the session's orbit stays at its own.
    OrbitVector orbit = session.orbit;
    if (propagate_orbit_double(orbit, session.epoch, session.epoch_shown) != kIntegrationDone)
        return;
    const CenteredState centered = about_element_center(session.epoch_shown, state_of(orbit));
    // The first variant that gets here fixes the central body for the run. Later ones about
    // another body are skipped, so `stats.count` can be lower than the number of good variants.
    if (variant_run.stats.count == 0)
        variant_run.center = centered.body;
    if (centered.body != variant_run.center)
        return;
    variant_run.latest_elements = elements_as_shown(orbit, session.epoch_shown, centered.body);
    accumulate_element_stats(variant_run.stats, variant_run.latest_elements);
}

void write_statistics(const VariantRun& run) {
    std::string report =
        format_text("Computed from %d orbits around object %d\n", run.stats.count, run.center);
    write_sigmas_block(report, element_stats_sigmas(run.stats), run.latest_elements.major_axis,
                       run.latest_elements.ecc, run.center);
    write_sigma_file("monte.txt", report);
}

std::string progress_message() {
    const char* method = variant_mode == VariantMode::kStatisticalRanging ? "Stat Ranging" : "Monte Carlo";
    return format_text("%s %d/%d", method, good_variant_count, variant_count);
}

/// A fit that the user's key has cut short says nothing about the method, and that key ends the run.
CommandResult after_failed_variant_fit(int status, double start_seconds) {
    const bool interrupted = drop_pending_key();
    // A real failure discards the statistics gathered so far and lets the run go on; an
    // interruption keeps them and stops the run.
    if (!interrupted) {
        note_failed_fit(status);
        variant_run = {};
    }
    return {.message = full_step_message(false, interrupted, start_seconds), .repeat = !interrupted};
}

CommandResult start_run(Session& session, VariantMode mode) {
    reset_variant_counts(mode);
    good_variant_count = 0;
    variant_run = {};
    const double noise = ask_number("Gaussian noise level (sigmas): ").value_or(0);
    // A level of zero, or a cancelled prompt, takes one ordinary full step in place of a run.
    if (noise == 0)
        return take_full_step(session);
    session.monte_carlo_noise = noise;
    // The added noise and the scatter already present combine as the root of the sum of squares: 3
    // and 4 give 5.
    mc_noise_level = std::hypot(noise, rms_of_residuals(session.observations));
    return take_automatic_step(session);
}

CommandResult refuse_orbit_count() {
    return {format_text("At most %d orbits can be computed", kMaxSrCapacity)};
}

const SrOrbit& breed_best_orbit(std::span<SrOrbit> set, std::span<ObservationRecord> observations,
                                int n_passes) {
    // A key press ends the breeding early, and the best orbit so far is still returned. The set
    // must not be empty, because the minimum is dereferenced; a lower score is better.
    for (int pass = 0; pass < n_passes && poll_typed_key() <= 0; ++pass)
        crossbreed_sr_orbits(set, observations);
    return *std::min_element(set.begin(), set.end(),
                             [](const SrOrbit& a, const SrOrbit& b) { return a.score < b.score; });
}

}  // namespace

CommandResult start_ranging_run(Session& session) {
    return start_run(session, VariantMode::kStatisticalRanging);
}

CommandResult start_monte_carlo_run(Session& session) {
    return start_run(session, VariantMode::kMonteCarlo);
}

CommandResult take_automatic_step(Session& session) {
    const double start_seconds = processor_seconds();
    OrbitTrial trial = start_trial(session);
    const int status = find_noisy_variant(trial, session);
    // Saved while the session still holds the previous orbit, as `adopt_trial` replaces it.
    save_orbit_for_undo(session.epoch, session.orbit);
    if (status != 0 && variant_mode == VariantMode::kMonteCarlo)
        return after_failed_variant_fit(status, start_seconds);
    // A failed status keeps `adopt_trial` from being called. The session's orbit is unchanged on
    // this path, and the run goes on with the next variant.
    if (status != 0 || !adopt_trial(session, std::move(trial))) {
        discard_orbit_from_undo();  // failures can follow each other by the thousand
        return {.message = progress_message(), .repeat = true};
    }
    refresh_herget_distances(session);
    add_to_statistics(session);
    if (variant_run.stats.count >= kFewestVariantsForSigmas)
        write_statistics(variant_run);
    return {.message = progress_message(), .update_elements = true, .is_variant = true, .repeat = true};
}

CommandResult compute_ranging_batch(Session& session) {
    const std::vector<double> numbers = parse_number_list(ask_text("Number SR orbits: ").value_or(""));
    if (numbers.empty())
        return {};
    // Compared as typed, before the conversion to an integer, so that too large a request is
    // refused and not cut down.
    if (numbers[0] > kMaxSrCapacity)
        return refuse_orbit_count();
    // The second number is optional: "500, 3" asks for 500 orbits and 3 passes of crossbreeding,
    // "500" for none. Negative counts become 0.
    const int n_passes = numbers.size() > 1 ? std::max(0, saturating_int(numbers[1])) : 0;

    OrbitTrial trial = start_trial(session);
    std::vector<SrOrbit> set =
        build_sr_orbit_set(trial.observations, 0, saturating_int(numbers[0]), kSecondsPerDay, true);
    const int n_found = static_cast<int>(set.size());
    const std::string message =
        format_text("%d orbits computed: best score=%.3f\n", n_found, set.empty() ? 0 : set.front().score);
    debug_log("%d found, will do %u improvements\n", n_found, static_cast<unsigned>(n_passes));
    if (set.empty())
        return {message};

    // Replaces the state alone; further parameters of the trial's orbit stay.
    set_state(trial.orbit, state_of(breed_best_orbit(set, trial.observations, n_passes).orbit));
    trial.epoch = arc_start_time(trial.observations);
    save_orbit_for_undo(session.epoch, session.orbit);
    const bool adopted = adopt_trial(session, std::move(trial));
    // The elements of the set are shown even if its best orbit was refused.
    show_text_file(make_process_file_name(kVariantElementsFile));
    return {.message = adopted ? message : kUnusableOrbit, .update_elements = adopted};
}

CommandResult set_ranging_limits(Session& session) {
    const std::vector<double> numbers = parse_number_list(ask_text("Enter SR R1, R2: ").value_or(""));
    // Needs three numbers, the two ends of the range and then the noise level in sigmas; with
    // fewer, nothing changes. It also switches to statistical ranging.
    if (numbers.size() >= 3) {
        ranging_options.fixed_range = {numbers[0], numbers[1]};
        session.monte_carlo_noise = numbers[2];
        variant_mode = VariantMode::kStatisticalRanging;
    }
    return {};
}

CommandResult compute_orbital_monte_carlo(Session& session) {
    // The eigenvectors are missing after a change of force model, or once an orbit at another
    // epoch has been adopted without a new covariance.
    if (eigenvects.empty())
        return {"No covariance from which to draw variants"};
    const int count = text_to_int(ask_text(get_text(kTextVariantCountQuestion)).value_or(""));
    if (count <= 0)
        return {};
    if (count > kMaxSrCapacity)
        return refuse_orbit_count();
    // Taking the larger value keeps the storage from shrinking: a request for 200 with room for
    // 500 leaves room for 500.
    alloc_sr_orbits(std::max(count, sr_orbits.capacity));
    if (generate_orbital_mc(session.orbit, session.observations, session.epoch, session.epoch_shown) != 0)
        return {"Orbital MC FAILED"};
    return {.message = "Orbital MC generated", .update_elements = true};
}

void release_variant_run() {
    variant_run = {};
}

}  // namespace zelvanor
