/*
 * Widens the included stretch of a time-ordered set of observations and refits the orbit to it.
 * The full run thins the usable observations to a sample, lets grow_arc lengthen the arc there,
 * then carries the time covered back to the full set for a last extension and fit. The is_included
 * flags hold the arc, and the residuals that decide on new members come from the latest set_locs,
 * so that call must precede an extension.
 */
#include "engine/fitting/arc_extension.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/guarded_fit.h"
#include "engine/fitting/outliers.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/support/scoped_value.h"
#include "obs/loading/excluded_observations.h"
#include "obs/loading/observation_order.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

/// Beyond the first misfit, only observations within this many sigmas are trusted.
constexpr double kMirroredLimit = 2;

// Multiplying a time difference by the direction makes it positive outward at either end.
constexpr int kEarlier = -1;
constexpr int kLater = 1;

/// One end of the included arc on its way outward.
struct ArcEnd {
    std::span<ObservationRecord> observations;
    int index;
    int direction;

    double jd() const { return observations[index].jd; }

    /// The next observation outward that may be included; null when there is none.
    ObservationRecord* next() const {
        for (int i = index + direction; i >= 0 && i < std::ssize(observations); i += direction)
            if (!is_never_included(observations[i]))
                return &observations[i];
        return nullptr;
    }

    /// Days from `from_jd` outward to the next observation.
    double distance_to_next(double from_jd) const {
        const ObservationRecord* obs = next();
        // The infinite distance fails the span tests of the callers, which therefore stop before
        // they use a null next().
        return obs ? direction * (obs->jd - from_jd) : HUGE_VAL;
    }

    // Needs a next() that is not null. The index moves on even when the observation is left out,
    // so a walk can step over a misfit.
    void pass(bool include) {
        ObservationRecord* obs = next();
        obs->is_included = include;
        index = static_cast<int>(obs - observations.data());
    }
};

/// Takes the unbroken run of small residuals, then the very small ones within `arc_length` of the old end.
void walk_outward(ArcEnd& end, double other_end_jd, double arc_length, double residual_limit,
                  double longest_span) {
    // Kept from before the walk, because end.jd() moves with each observation passed.
    const double old_end_jd = end.jd();
    const auto is_within_span = [&] { return end.distance_to_next(other_end_jd) < longest_span; };
    while (is_within_span() && residual_in_sigmas(*end.next()) < residual_limit)
        end.pass(true);
    // Starts at the observation that stopped the first loop. One at 3 sigmas is passed but left
    // out, and one at 1.5 behind it is still taken.
    while (is_within_span() && end.distance_to_next(old_end_jd) < arc_length)
        end.pass(residual_in_sigmas(*end.next()) < kMirroredLimit);
}

int take_close_neighbours(std::span<ObservationRecord> observations, double residual_limit,
                          double longest_span) {
    const int n_before = count_included(observations);
    const ObservationRange arc = get_included_range(observations);
    ArcEnd first{observations, arc.first, kEarlier};
    ArcEnd last{observations, arc.last, kLater};
    // Measured before either walk, so that growth at the early end does not lengthen the reach at
    // the late one. For a single observation it is 0, and the second loop of the walk takes
    // nothing.
    const double arc_length = last.jd() - first.jd();
    walk_outward(first, last.jd(), arc_length, residual_limit, longest_span);
    // Read from the flags, since the walk may have left first.index on an observation that it
    // passed over.
    const double first_jd = observations[get_included_range(observations).first].jd;
    walk_outward(last, first_jd, arc_length, residual_limit, longest_span);
    return count_included(observations) - n_before;
}

int take_nearest_neighbour(std::span<ObservationRecord> observations, double longest_span) {
    const ObservationRange arc = get_included_range(observations);
    ArcEnd first{observations, arc.first, kEarlier};
    ArcEnd last{observations, arc.last, kLater};
    const bool go_earlier = first.distance_to_next(first.jd()) <= last.distance_to_next(last.jd());
    ArcEnd& end = go_earlier ? first : last;
    // Also ends the search when neither side has a neighbour, as both distances are then infinite.
    if (!(end.distance_to_next(go_earlier ? last.jd() : first.jd()) < longest_span))
        return 0;
    end.pass(true);
    return go_earlier ? kTookEarlierNeighbour : kTookLaterNeighbour;
}

/// A sample in which the included arc keeps its two ends.
std::vector<ObservationRecord> sample_around_arc(std::span<const ObservationRecord> usable) {
    const ObservationRange arc = get_included_range(usable);
    std::vector<ObservationRecord> sample;
    // Each part is thinned on its own, so that a crowd of observations outside the arc cannot
    // displace those within it.
    for (const auto part : {usable.first(arc.first), usable.subspan(arc.first, arc.last - arc.first + 1),
                            usable.subspan(arc.last + 1)}) {
        const std::vector<ObservationRecord> picked = thin_out(part, kGrowthSampleSize / 2);
        sample.insert(sample.end(), picked.begin(), picked.end());
    }
    return sample;
}

/// One step, which stands unless it makes the orbit clearly worse; that of a very short arc may.
void try_least_squares(std::span<ObservationRecord> arc, OrbitVector& orbit, double epoch) {
    constexpr double kScoreMargin = 0.1;
    const OrbitVector before = orbit;
    const double old_score = score_candidate_orbit(arc, orbit, epoch);
    // A tenth of the old score, but at least 0.1: a score of 5 may rise to 5.5, and one of 0.2 to
    // 0.3.
    const double margin = kScoreMargin * std::max(old_score, 1.);
    if (improve_or_keep(arc, orbit, epoch) && score_candidate_orbit(arc, orbit, epoch) > old_score + margin) {
        orbit = before;
        // The sigmas and computed positions belong to the orbit just dropped, so the first are
        // disowned and the second computed anew.
        sigma_availability = kNoSigmas;
        set_locs(orbit, epoch, arc);
    }
}

}  // namespace

int extend_included_arc(std::span<ObservationRecord> observations, double residual_limit,
                        double longest_span) {
    if (observations.empty())
        return 0;
    for (ObservationRecord& obs : observations)
        obs.is_included = obs.is_included && !is_never_included(obs);
    const int n_added = take_close_neighbours(observations, residual_limit, longest_span);
    return n_added > 0 ? n_added : take_nearest_neighbour(observations, longest_span);
}

void fit_all_of_grown_arc(std::span<ObservationRecord> usable, GrowingArc& grown) {
    const auto sampled_arc = trim_excluded_obs(grown.observations);
    if (sampled_arc.empty())
        return;
    // Must come before set_locs, which would otherwise compute positions with other perturbers
    // than the orbit was grown with.
    perturber_mask = grown.perturbers;
    // The sample's flags are on copies, so the arc is passed on by its times. This also includes
    // observations that the growth had rejected, and the outlier steps below judge them again.
    include_only_between(usable, sampled_arc.front().jd, sampled_arc.back().jd);
    if (set_locs(grown.orbit, grown.epoch, usable) == 0)
        take_close_neighbours(usable, working_outlier_limit, auto_arc_length());
    const auto arc = trim_excluded_obs(usable);
    if (set_locs(grown.orbit, grown.epoch, arc) != 0)
        return;
    const ScopedValue locate_whole_arc(final_locs_all_obs, true);
    // Comes before the least-squares step so that gross outliers do not pull the orbit. The final
    // rejection then works from the improved orbit.
    sort_out_outliers(arc);
    try_least_squares(arc, grown.orbit, grown.epoch);
    reject_outliers(arc, grown.orbit, grown.epoch);
}

int extend_arc_and_refit(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch) {
    const auto usable = keep_within_ephemeris(sort_usable_first(observations));
    if (count_included(usable) > 0) {
        GrowingArc arc{sample_around_arc(usable), orbit, epoch, perturber_mask};
        grow_arc(arc);
        fit_all_of_grown_arc(usable, arc);
        orbit = arc.orbit;
    }
    // Undoes the reordering by sort_usable_first, also when nothing was included and the orbit is
    // unchanged.
    sort_observations(observations);
    return set_locs(orbit, epoch, observations);
}

}  // namespace zelvanor
