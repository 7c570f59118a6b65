/*
 * Polishes a candidate orbit by repeated runs of two methods, first Herget steps and then least
 * squares, and keeps the best-scoring result. The runs work in place on one orbit and one set of
 * records, so each run starts from what the previous one left, not from the best so far. Snapshots
 * of the orbit together with its records allow the best to be put back at the end. The sigmas are
 * global and not part of a snapshot, so they are dropped when a run is not kept.
 */
#include "engine/initial/improvement_attempts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/herget.h"
#include "engine/initial/scoring.h"
#include "engine/initial/search_progress.h"
#include "lib/support/fatal.h"
#include "lib/support/log.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Applies to each method separately, so a candidate gets at most ten runs.
constexpr int kMostRuns = 5;
/// A least-squares orbit brings a covariance, which is worth this much of the score.
constexpr double kLeastSquaresBonus = 0.3;
/// A later run wins even when it is worse by this much, because it is nearer to convergence.
constexpr double kLaterRunMargin = 0.01;

// Takes its starting distances from the records, where the last computed positions left them,
// rather than from `orbit`. The score is taken after `linearize_orbit`, so it describes the
// adjusted orbit.
std::optional<double> herget_run(OrbitVector& orbit, std::span<ObservationRecord> observations) {
    EndDistances distances{observations.front().r, observations.back().r};
    if (corrected_herget_step(observations, distances, orbit) != 0)
        return std::nullopt;
    if (debug_level > 3)
        debug_log("Adjusting Herget results\n");
    if (linearize_orbit(observations, orbit) != 0)
        return std::nullopt;
    return score_candidate_orbit(observations, orbit, observations.front().jd);
}

std::optional<double> least_squares_run(OrbitVector& orbit, std::span<ObservationRecord> observations) {
    const double epoch = observations.front().jd;
    if (full_improvement(observations, orbit, epoch, {}, SecondEpoch::kAsGiven, epoch) != kImproved) {
        debug_log("Full improvement failure! %s\n", observations.front().packed_id);
        return std::nullopt;
    }
    // Lower scores are better, so the bonus is subtracted: a raw 1.2 counts as 0.9 and beats a
    // Herget score of 1.0.
    return score_candidate_orbit(observations, orbit, epoch) - kLeastSquaresBonus;
}

struct ImprovementMethod {
    int number;
    const char* name;
    std::optional<double> (*run)(OrbitVector&, std::span<ObservationRecord>);
};
constexpr ImprovementMethod kMethods[] = {{0, "Herget", herget_run}, {1, "full", least_squares_run}};

// The records are copied along with the orbit because later runs overwrite their residuals.
struct BestAttempt {
    OrbitVector orbit;
    double score;
    std::vector<ObservationRecord> observations;
};

void run_method(const ImprovementMethod& method, OrbitVector& orbit,
                std::span<ObservationRecord> observations, BestAttempt& best) {
    for (int run = 1; run <= kMostRuns; ++run) {
        show_search_progress(
            format_text("%s step: radii %f, %f", method.name, observations.front().r, observations.back().r));
        const std::optional<double> score = method.run(orbit, observations);
        if (score && debug_level > 2)
            debug_log("Method %d, run %d: score %f\n", method.number, run, *score);
        // With a best of 1.50, a later 1.505 still wins and becomes the new mark, so the kept
        // score can creep up a little from run to run. In the other case the sigmas may describe
        // the run that is being passed over.
        if (score && *score < best.score + kLaterRunMargin)
            best = {orbit, *score, {observations.begin(), observations.end()}};
        else
            sigma_availability = kNoSigmas;
        // Further runs would start from this same failed or heavily penalised orbit, so the method
        // ends here and the next one takes over.
        if (!score || *score > kBuriedPericentrePenalty)
            return;
    }
}

}  // namespace

double attempt_improvements(OrbitVector& orbit, std::span<ObservationRecord> observations) {
    ZELVANOR_ASSERT(n_orbit_params == kStateParams);
    show_search_progress("Improving solution...        ");
    const double epoch = observations.front().jd;
    // An orbit that cannot be carried to every observation has no score of its own, but the steps below
    // start from the distances and may still find one that can.
    const bool is_located = set_locs(orbit, epoch, observations) == 0;
    if (!is_located)
        debug_log("Set loc fail 17\n");
    // If no run succeeds, the orbit that came in is returned unchanged with this score.
    BestAttempt best{orbit,
                     is_located ? score_candidate_orbit(observations, orbit, epoch) : kFailedScore,
                     {observations.begin(), observations.end()}};
    for (const ImprovementMethod& method : kMethods)
        run_method(method, orbit, observations, best);
    orbit = best.orbit;
    // The records still hold the last run's values; this makes them agree with the returned orbit
    // again.
    std::copy(best.observations.begin(), best.observations.end(), observations.begin());
    return best.score;
}

}  // namespace zelvanor
