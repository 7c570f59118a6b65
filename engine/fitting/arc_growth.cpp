#include "engine/fitting/arc_growth.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/arc_extension.h"
#include "engine/fitting/arc_refit.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/gap_linking.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

constexpr double kDefaultAutoArcLength = 3650;

/// A step looks this many arc lengths beyond either end; predictions farther out are seldom worth their cost.
constexpr double kReachInArcLengths = 4;
constexpr double kSatelliteReachInArcLengths = 1000;

// In sigmas. A bold step takes in whatever is within the first limit, a timid one only the second.
constexpr double kBoldLimit = 200;
constexpr double kTimidLimit = 5;
constexpr double kLargestAcceptedRms = 20;

// By how many arcseconds an orbit misses the observations that are added.
constexpr double kEasyMiss = 1000;
constexpr double kHopelessMiss = 20 * kArcsecPerDegree;

/// After so many misfits in a row, the rest of that side is given up.
constexpr int kMostMisfitsPerSide = 3;

struct TimeSpan {
    double first, last;

    double length() const { return last - first; }
};

TimeSpan span_of(std::span<const ObservationRecord> observations) {
    return {observations.front().jd, observations.back().jd};
}

/// The arc and its surroundings, which reach at least to the nearest other observation.
std::span<ObservationRecord> surroundings_of(GrowingArc& arc) {
    const TimeSpan span = span_of(arc.included());
    double nearest = HUGE_VAL;
    for (const ObservationRecord& obs : arc.observations)
        if (obs.jd < span.first || obs.jd > span.last)
            nearest = std::min(nearest, std::max(span.first - obs.jd, obs.jd - span.last));
    const double reach = std::max(kReachInArcLengths * span.length(), nearest + kNightLength);
    return within_reach_of(arc,
                           observations_between(arc.observations, span.first - reach, span.last + reach));
}

/// A lone observation can nearly always be fitted; the motion that a whole night shows cannot.
void include_rest_of_night(GrowingArc& arc, const TimeSpan& old_span, bool is_earlier) {
    const TimeSpan span = span_of(arc.included());
    const double night =
        std::min(kNightLength, std::max(old_span.length(), (span.length() - old_span.length()) / 4));
    const TimeSpan added =
        is_earlier ? TimeSpan{span.first - night, span.first} : TimeSpan{span.last, span.last + night};
    for (ObservationRecord& obs : observations_between(arc.observations, added.first, added.last))
        obs.is_included = true;
}

void log_extension(const GrowingArc& arc) {
    const OrbitVector& orbit = arc.orbit;
    const ObservationRange range = get_included_range(arc.observations);
    debug_log("Extending orbit: %f %f %f %f %f %f\n", orbit[0], orbit[1], orbit[2], orbit[3], orbit[4],
              orbit[5]);
    debug_log("   Try extend %d to %d (%f day arc)\n", range.first, range.last,
              arc.observations[range.last].jd - arc.observations[range.first].jd);
}

/// The arc with more observations included; nothing when there are no more.
std::optional<GrowingArc> extended(GrowingArc arc, double residual_limit) {
    const TimeSpan old_span = span_of(arc.included());
    const auto surroundings = surroundings_of(arc);
    perturber_mask = arc.perturbers;
    if (set_locs(arc.orbit, arc.epoch, surroundings) != 0)
        for (ObservationRecord& obs : surroundings)
            obs.computed_dec = obs.dec + 1;  // no prediction is a bad one
    const int added = extend_included_arc(surroundings, residual_limit, auto_arc_length());
    if (added == 0)
        return std::nullopt;
    if (added < 0)
        include_rest_of_night(arc, old_span, added == kTookEarlierNeighbour);
    if (debug_level)
        log_extension(arc);
    return arc;
}

/// Refits a copy of an extended arc, and adopts it if the fit holds.
bool adopt_if_fitting(GrowingArc& arc, GrowingArc trial) {
    if (!(refit_arc(trial) <= kLargestAcceptedRms))
        return false;
    arc = std::move(trial);
    return true;
}

/// Keeps count of the extensions that failed, and takes their observations out of the way.
class MisfitTally {
public:
    void note_success(const TimeSpan& before, const TimeSpan& after) {
        earlier_ = after.first < before.first ? 0 : earlier_;
        later_ = after.last > before.last ? 0 : later_;
    }

    void pass_over(GrowingArc& arc, TimeSpan tried) {
        const TimeSpan held = span_of(arc.included());
        if (tried.first < held.first && ++earlier_ >= kMostMisfitsPerSide)
            tried.first = -HUGE_VAL;
        if (tried.last > held.last && ++later_ >= kMostMisfitsPerSide)
            tried.last = HUGE_VAL;
        std::erase_if(arc.observations, [tried](const ObservationRecord& obs) {
            return !obs.is_included && obs.jd >= tried.first && obs.jd <= tried.last;
        });
    }

private:
    int earlier_ = 0;
    int later_ = 0;
};

/// The observations that an extension adds, when they are a single night beyond one end; else empty.
std::span<ObservationRecord> added_night(GrowingArc& extension, const TimeSpan& before) {
    const auto all = extension.included();
    const auto old = observations_between(all, before.first, before.last);
    const auto added =
        all.front().jd < before.first ? std::span(all.begin(), old.begin()) : std::span(old.end(), all.end());
    return added.empty() || span_of(added).length() > kNightLength ? std::span<ObservationRecord>() : added;
}

/// Of rival orbits that all fit the arc, the one that comes nearest to the rest of the sample.
OrbitVector best_predictor(std::span<const OrbitVector> rivals, GrowingArc arc) {
    OrbitVector best = rivals.front();
    double least_cost = HUGE_VAL;
    for (const OrbitVector& orbit : rivals) {
        if (rivals.size() == 1 || set_locs(orbit, arc.epoch, arc.observations) != 0)
            continue;
        double cost = 0;
        for (const ObservationRecord& obs : arc.observations)
            cost += std::log1p(get_residuals_in_sigmas(obs).chi_squared());
        if (cost < least_cost) {
            least_cost = cost;
            best = orbit;
        }
    }
    return best;
}

bool adopt_by_linking(GrowingArc& arc, GrowingArc extension) {
    const auto night = added_night(extension, span_of(arc.included()));
    if (night.empty())
        return false;
    perturber_mask = arc.perturbers;
    const std::vector<OrbitVector> links = link_across_gap(arc.included(), night, arc.orbit, arc.epoch);
    if (links.empty())
        return false;
    extension.orbit = best_predictor(links, extension);
    extension.error_axes.clear();
    return adopt_if_fitting(arc, std::move(extension));
}

/// Least squares alone is quicker while the orbit misses by little, and copes with close encounters.
bool adopt_extension(GrowingArc& arc, const GrowingArc& extension) {
    const double miss = max_included_residual(extension.observations);
    if (miss < kEasyMiss)
        return adopt_if_fitting(arc, extension) || adopt_by_linking(arc, extension);
    return adopt_by_linking(arc, extension) || (miss < kHopelessMiss && adopt_if_fitting(arc, extension));
}

/// False when there is nothing left to try.
bool grow_one_step(GrowingArc& arc, MisfitTally& misfits) {
    const TimeSpan before = span_of(arc.included());
    std::optional<GrowingArc> extension = extended(arc, kBoldLimit);
    if (!extension)
        return false;
    if (!adopt_extension(arc, *extension)) {
        const int n_bold = count_included(extension->observations);
        extension = extended(arc, kTimidLimit).value_or(*extension);
        if (count_included(extension->observations) != n_bold)
            adopt_extension(arc, *extension);
    }
    // A refit also succeeds by dropping all that was added, so it is the arc's length that tells.
    const TimeSpan after = span_of(arc.included());
    if (after.length() > before.length())
        misfits.note_success(before, after);
    else
        misfits.pass_over(arc, span_of(extension->included()));
    return true;
}

/// Least squares gives the starting arc a covariance and rids it of blunders. On a very short arc it may also
/// run off to an absurd orbit, and the plausible one is then kept.
void fit_starting_arc(GrowingArc& arc) {
    constexpr double kScoreMargin = 1;
    if (set_locs(arc.orbit, arc.epoch, arc.included()) != 0)
        return;
    const double old_score = score_candidate_orbit(arc.included(), arc.orbit, arc.epoch);
    GrowingArc trial = arc;
    if (refit_arc(trial) <= kLargestAcceptedRms &&
        score_candidate_orbit(trial.included(), trial.orbit, trial.epoch) < old_score + kScoreMargin)
        arc = std::move(trial);
}

}  // namespace

double auto_arc_length() {
    const double days = setting_as_double("AUTO_ARC_LEN");
    return days == 0 ? kDefaultAutoArcLength : days;
}

std::span<ObservationRecord> within_reach_of(GrowingArc& arc, std::span<ObservationRecord> sample) {
    if (!is_satellite_orbit(arc.orbit, arc.epoch))
        return sample;
    const TimeSpan span = span_of(arc.included());
    const double reach = kSatelliteReachInArcLengths * span.length();
    return observations_between(sample, span.first - reach, span.last + reach);
}

void grow_arc(GrowingArc& arc) {
    perturber_mask = arc.perturbers;
    fit_starting_arc(arc);
    MisfitTally misfits;
    for (size_t steps_left = 2 * arc.observations.size(); steps_left > 0 && !deadline_has_passed();
         --steps_left)
        if (!grow_one_step(arc, misfits))
            break;
    perturber_mask = arc.perturbers;
    sigma_availability = kNoSigmas;
    set_locs(arc.orbit, arc.epoch, arc.included());
}

}  // namespace zelvanor
