/*
 * Runs a short, time-limited series of least-squares fits on a first orbit and keeps the result
 * only if the score holds up. Outliers are filtered and radar is brought back in, a given orbit
 * has its arc extended, and then a pass moves the epoch to mid-arc and alternates fits with
 * filtering. A pass that fails is rolled back, orbit and records alike, before a parabola is tried
 * against the same starting score.
 */
#include "engine/initial/first_fit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/arc_extension.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/orbit_undo.h"
#include "engine/fitting/outliers.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/support/clocks.h"
#include "obs/loading/excluded_observations.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

constexpr int kMostTimedRuns = 4;
constexpr double kFitSeconds = 0.25;
constexpr double kScoreTolerance = 0.001;
constexpr std::string_view kParabolic = "e=1";

struct FirstFit {
    std::span<ObservationRecord> observations;
    // A reference, so the `const` methods below still change the caller's orbit and epoch.
    FirstOrbit& first;
    /// The score's dislike of hyperbolas must not spoil an orbit that the observations have shown to be one.
    bool is_known_hyperbola = false;
    double old_score = 0;  ///< before the first pass

    double score() const {
        return is_known_hyperbola ? weighted_rms_of_residuals(observations) / 2
                                  : score_candidate_orbit(observations, first.orbit, first.epoch);
    }

    void filter() const {
        filter_obs_by_residual(observations, working_outlier_limit);
        keep_within_ephemeris(observations);
    }

    void improve(std::string_view constraints = {}) const {
        improve_or_keep(observations, first.orbit, first.epoch, constraints, SecondEpoch::kAsGiven,
                        first.epoch_shown);
    }

    // A failed propagation leaves orbit and epoch as they were, still a matching pair.
    void move_to_mid_arc() const {
        const double middle = count_included(observations) > 0
                                  ? mid_arc_time(observations)
                                  : (observations.front().jd + observations.back().jd) / 2;
        OrbitVector moved = first.orbit;
        if (propagate_orbit_double(moved, first.epoch, middle) != kIntegrationDone)
            return;
        first.orbit = moved;
        first.epoch = middle;
    }

    /// The budget covers the whole pass, from before the move to mid-arc.
    void run_timed(std::string_view constraints, double started) const {
        // The clock is read between runs, so one slow run can exceed the quarter second, and a
        // slow move can leave no run at all.
        for (int run = 0; run < kMostTimedRuns && wall_seconds() - started < kFitSeconds; ++run) {
            if (run > 0)
                filter();
            improve(constraints);
        }
    }

    void run_extra(int count) const {
        for (int run = 1; run <= count && !user_has_lost_patience(); ++run) {
            // The last run skips the filter: a count of 3 filters and fits twice, then fits once
            // more without filtering.
            if (run < count)
                filter();
            improve();
        }
    }

    /// Undoes the pass, back to the observations `before`, unless it keeps the score. True when it stands.
    bool try_pass(std::string_view constraints, std::span<const ObservationRecord> before) {
        const double started = wall_seconds();
        save_orbit_for_undo(first.epoch, first.orbit);
        move_to_mid_arc();
        const bool is_first_pass = constraints.empty();
        if (is_first_pass)
            old_score = score();
        run_timed(constraints, started);
        if (is_first_pass)
            run_extra(first_orbit_options.n_extra_improvements);
        // With an old score of 0.5, a new 0.5005 stands and 0.502 is undone. A score that is not a
        // number is undone as well, because the comparison fails.
        if (score() - kScoreTolerance <= old_score)
            return discard_orbit_from_undo();
        restore_orbit_from_undo(first.epoch, first.orbit);
        // The copies are made before the arc is extended, so their computed values may belong to
        // an older orbit; `set_locs` sets them for the restored one.
        std::copy(before.begin(), before.end(), observations.begin());
        set_locs(first.orbit, first.epoch, observations);
        return false;
    }
};

}  // namespace

void improve_first_orbit(std::span<ObservationRecord> observations, FirstOrbit& first, OrbitSource source) {
    const std::vector<ObservationRecord> before(observations.begin(), observations.end());
    FirstFit fit{observations, first};
    fit.filter();
    // Radar comes back in whatever the filter made of it, except where it is barred altogether.
    for (ObservationRecord& obs : observations)
        if (is_radar(obs) && !is_never_included(obs))
            obs.is_included = true;
    if (source != OrbitSource::kObservations)
        extend_arc_and_refit(observations, first.orbit, first.epoch);
    // Settled before the passes, because it chooses the measure that scores the old orbit and both
    // attempts.
    fit.is_known_hyperbola =
        sigma_availability == kCovarianceSigmas && is_unbound_orbit(first.orbit, first.epoch);
    if (!fit.try_pass({}, before) && !fit.is_known_hyperbola)
        fit.try_pass(kParabolic, before);
}

}  // namespace zelvanor
