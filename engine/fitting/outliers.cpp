/*
 * Decides which observations take part in a fit, by the size of their residuals. One path applies
 * a fixed limit once; the other loosens its limit until enough of the arc survives, and alternates
 * with refitting, because each new orbit changes the residuals that the next selection is based
 * on. The residuals must therefore belong to the current orbit before a selection starts.
 */
#include "engine/fitting/outliers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/scoring.h"
#include "lib/support/log.h"
#include "lib/support/sorting.h"
#include "obs/loading/excluded_observations.h"

namespace zelvanor {
namespace {

constexpr int kFewestLeft = 3;
constexpr int kRejectionCycles = 4;
/// An included observation must exceed the limit by this factor, so that none flips at every cycle.
constexpr double kHysteresis = 1.1;
constexpr double kRelaxation = 1.5;
constexpr double kLoosestLimit = 60;  // sigmas

/// Whether the observation is within the limit; nothing for one that filtering must leave alone.
std::optional<bool> passes_filter(const ObservationRecord& obs, double limit, bool in_arcseconds) {
    if (is_never_included(obs) || (in_arcseconds && is_radar(obs)))
        return std::nullopt;
    if (in_arcseconds)
        return total_residual_arcsec(obs) < limit;
    const SigmaResiduals residuals = get_residuals_in_sigmas(obs);
    if (residuals.count == 0)
        return std::nullopt;
    return residuals.chi_squared() < square(limit);
}

/// The indices of the observations that a limit keeps.
std::vector<size_t> kept_at(std::span<const ObservationRecord> arc, double limit) {
    // With a limit of 3, an included observation stays in below 3.3, while an excluded one must be
    // below 3 to return. The indices come out ascending, which the span check and the binary
    // search rely on.
    std::vector<size_t> kept;
    for (size_t i = 0; i < arc.size(); ++i)
        if (!is_never_included(arc[i]) &&
            residual_in_sigmas(arc[i]) < (arc[i].is_included ? kHysteresis * limit : limit))
            kept.push_back(i);
    return kept;
}

// Needs a non-empty arc in time order. The division rounds down: 10 observations must keep 6,
// while 4 must keep 3 because of the minimum. An arc of fewer than three can never pass.
bool keeps_enough(std::span<const ObservationRecord> arc, std::span<const size_t> kept) {
    const double full_span = arc.back().jd - arc.front().jd;
    const double kept_span = kept.empty() ? 0 : arc[kept.back()].jd - arc[kept.front()].jd;
    if (debug_level)
        debug_log("Time span %f -> %f; %d obs -> %d obs\n", full_span, kept_span,
                  static_cast<int>(arc.size()), static_cast<int>(kept.size()));
    return kept_span >= full_span / 2 && kept.size() >= std::max<size_t>(2 * arc.size() / 3, kFewestLeft);
}

/// True when that changed anything.
bool include_exactly(std::span<ObservationRecord> arc, std::span<const size_t> kept) {
    bool has_changed = false;
    for (size_t i = 0; i < arc.size(); ++i) {
        const bool is_kept = std::binary_search(kept.begin(), kept.end(), i);
        has_changed = has_changed || is_kept != arc[i].is_included;
        arc[i].is_included = is_kept;
    }
    return has_changed;
}

void linearize_at_epoch(std::span<ObservationRecord> arc, OrbitVector& orbit, double epoch) {
    // Needs at least one included observation; the caller gets here only after a selection that
    // kept three or more.
    const double start = trim_excluded_obs(arc).front().jd;
    OrbitVector trial = orbit;
    if (propagate_orbit_double(trial, epoch, start) == kIntegrationDone && linearize_orbit(arc, trial) == 0 &&
        propagate_orbit_double(trial, start, epoch) == kIntegrationDone)
        orbit = trial;
    // Runs even if a step above failed, so that the computed positions match whichever orbit is
    // left.
    set_locs(orbit, epoch, arc);
}

}  // namespace

double residual_in_sigmas(const ObservationRecord& obs) {
    return std::sqrt(get_residuals_in_sigmas(obs).chi_squared());
}

double blunder_threshold(std::span<const ObservationRecord> observations) {
    constexpr double kSmallestBlunder = 8;
    constexpr double kTimesMedian = 4;
    std::vector<double> residuals;
    for (const ObservationRecord& obs : observations)
        if (obs.is_included)
            residuals.push_back(residual_in_sigmas(obs));
    shell_sort_with_context(residuals, compare_doubles);
    // For an even count this takes the lower of the two middle values. A median of 1.5 gives 6 and
    // is raised to 8; a median of 3 gives 12.
    return std::max(kSmallestBlunder,
                    residuals.empty() ? 0 : kTimesMedian * residuals[(residuals.size() - 1) / 2]);
}

int filter_obs_by_residual(std::span<ObservationRecord> observations, double limit, bool in_arcseconds) {
    // Counts first and changes nothing until three observations are known to pass, so a result of
    // -1 leaves the selection intact. Observations that cannot be judged do not count here, and
    // keep their state below.
    int n_passing = 0;
    for (size_t i = 0; i < observations.size() && n_passing < kFewestLeft; ++i)
        n_passing += passes_filter(observations[i], limit, in_arcseconds).value_or(false);
    if (n_passing < kFewestLeft)
        return -1;
    int n_changes = 0;
    for (ObservationRecord& obs : observations) {
        const bool passes = passes_filter(obs, limit, in_arcseconds).value_or(obs.is_included);
        n_changes += passes != obs.is_included;
        obs.is_included = passes;
    }
    return n_changes;
}

bool sort_out_outliers(std::span<ObservationRecord> arc) {
    if (arc.empty() || !(working_outlier_limit > 0))
        return false;
    double limit = working_outlier_limit;
    // A limit of 3 is tried as 3, 4.5, 6.75 and so on up to 51.3, eight times in all. A starting
    // limit above the loosest one still gets one try.
    do {
        const std::vector<size_t> kept = kept_at(arc, limit);
        if (keeps_enough(arc, kept))
            return include_exactly(arc, kept);
        limit *= kRelaxation;
    } while (limit < kLoosestLimit);
    return false;
}

void reject_outliers(std::span<ObservationRecord> arc, OrbitVector& orbit, double epoch) {
    // Ends early once a selection changes nothing or no limit keeps enough, since
    // `sort_out_outliers` returns false for both; another fit would then see the same
    // observations.
    for (int cycle = 0; cycle < kRejectionCycles && sort_out_outliers(arc); ++cycle) {
        if (sigma_availability == kCovarianceSigmas)
            improve_or_keep(arc, orbit, epoch);
        else
            linearize_at_epoch(arc, orbit, epoch);
    }
}

}  // namespace zelvanor
