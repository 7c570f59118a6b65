#include "engine/initial/search_cycles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/outliers.h"
#include "engine/initial/extended_herget.h"
#include "engine/initial/herget.h"
#include "engine/initial/improvement_attempts.h"
#include "engine/initial/satellite_guess.h"
#include "engine/initial/scoring.h"
#include "engine/initial/search_progress.h"
#include "engine/initial/sub_arc.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr size_t kCycleSampleSize = 24;
constexpr double kSubArcShrinkage = 0.7;
constexpr int kGaussRoots = 3;
/// Days; over a longer arc an object does not keep one distance even roughly.
constexpr double kLongestScannedArc = 230;
constexpr double kScanRatio = 1.2;

// The ends of the scans, in AU (see `ScanMethod`).
constexpr double kFirstVaisalaValue = 0.1;
constexpr double kLastVaisalaValue = 200;
constexpr double kLastHergetValue = 5;

// What scores mean to the search.
constexpr double kExcellentScore = 0.7;
constexpr double kAcceptableScore = 5;
constexpr double kImprovableScore = 50;
constexpr double kHopelessGaussScore = 1000;
constexpr double kScanEndingScore = 50'000;
constexpr double kNoVaisalaSolutionScore = 900'000;
constexpr double kFailedStepScore = 1e7;

/// The observations of one sub-arc, and the best orbit so far at the time of the first.
struct Cycle {
    std::vector<ObservationRecord> arc;
    int host = kSun;
    OrbitVector best_orbit{};
    double best_score = kFailedScore;

    double epoch() const { return arc.front().jd; }
    double length() const { return arc.back().jd - arc.front().jd; }

    /// True when the orbit is the new best.
    bool offer(const OrbitVector& orbit, double score) {
        if (!(score < best_score) || (host != kSun && !is_satellite_orbit(orbit, epoch())))
            return false;
        best_orbit = orbit;
        best_score = score;
        return true;
    }
};

Cycle make_cycle(std::span<const ObservationRecord> sub_arc, int host) {
    Cycle cycle{thin_out(sub_arc, kCycleSampleSize), host};
    for (ObservationRecord& obs : cycle.arc) {
        obs.is_included = true;
        obs.r = 1;
        obs.flags &= ~OBS_SELECTED;
    }
    return cycle;
}

void offer_gauss_orbit(Cycle& cycle, const OrbitVector& orbit, double score, int root) {
    if (cycle.offer(orbit, score) && debug_level > 2)
        debug_log("A new winner from Gauss %d: %f\n", root, score);
}

void try_gauss_orbit(Cycle& cycle, OrbitVector orbit, double epoch, int root) {
    if (set_locs(orbit, epoch, cycle.arc) != 0)
        return;
    const double score = score_candidate_orbit(cycle.arc, orbit, epoch);
    if (debug_level > 2)
        debug_log("Locations set; score %f (%d)\n", score, root);
    // The series of Gauss's method are cruder for a satellite, whose arc is a larger part of its orbit.
    if (score >= (cycle.host == kSun ? kHopelessGaussScore : kScanEndingScore) ||
        propagate_orbit_double(orbit, epoch, cycle.epoch()) != kIntegrationDone)
        return;
    offer_gauss_orbit(cycle, orbit, score, root);
    const double improved_score = attempt_improvements(orbit, cycle.arc);
    offer_gauss_orbit(cycle, orbit, improved_score, root);
}

void try_gauss_roots(Cycle& cycle, int center) {
    show_search_progress("In Gauss solution");
    for (int root = 0; root < kGaussRoots; ++root) {
        OrbitVector orbit{};
        const double epoch = gauss_orbit_about(center, cycle.arc, orbit, root);
        if (debug_level)
            debug_log("Gauss epoch: JD %f (%d)\n", epoch, root);
        if (epoch == 0)
            return;
        try_gauss_orbit(cycle, orbit, epoch, root);
    }
}

enum ScanMethod : int {
    kVaisalaScan = 0,  ///< the value is the distance from the Sun, less 1 AU
    kHergetScan = 1,   ///< the value is the distance from the observer
};

double try_scan_value(Cycle& cycle, ScanMethod method, double value) {
    const double distance = method == kVaisalaScan ? -(value + 1) : value;
    OrbitVector orbit{};
    const int status = herget_step(cycle.arc, distance, distance, orbit);
    double score = status > 0 ? kNoVaisalaSolutionScore : kFailedStepScore;
    if (status == 0 && linearize_orbit(cycle.arc, orbit) == 0)
        score = score_candidate_orbit(cycle.arc, orbit, cycle.epoch());
    if (debug_level > 2)
        debug_log("%d, pseudo-r %f: score %f, herget rval %d\n", method, value, score, status);
    if (cycle.offer(orbit, score) && debug_level > 2)
        debug_log("A new winner\n");
    show_search_progress(format_text("Method %d, r=%.4f", method, value));
    return score;
}

void scan_distances(Cycle& cycle, ScanMethod method, double first_value, double last_value) {
    for (double value = first_value; value < last_value; value *= kScanRatio) {
        if (try_scan_value(cycle, method, value) > kScanEndingScore) {
            if (debug_level > 2)
                debug_log("%d: Flipped out at %f\n", method, value);
            return;
        }
    }
}

/// AU; a nearer object would not have stayed in one part of the sky for the length of the arc.
double nearest_herget_distance(const Cycle& cycle) {
    constexpr double kAboveCeres = 1000 / kKmPerAu;
    // The nearest distance for an arc of one day, and how it grows with the arc's length in days.
    constexpr double kNearestForOneDay = 0.004;
    constexpr double kGrowthPower = 0.6666;
    const double distance = element_center == kCeresCenter
                                ? kAboveCeres
                                : kNearestForOneDay * std::pow(cycle.length(), kGrowthPower);
    const bool has_geocentric_obs = std::any_of(cycle.arc.begin(), cycle.arc.end(),
                                                [](const auto& obs) { return is_from_station(obs, "500"); });
    return distance + (has_geocentric_obs ? kEarthRadiusAu : 0);
}

void improve_best_orbit(Cycle& cycle) {
    OrbitVector orbit = cycle.best_orbit;
    if (attempt_improvements(orbit, cycle.arc) >= kFailedScore)
        return;
    const double score = score_candidate_orbit(cycle.arc, orbit, cycle.epoch());
    if (debug_level > 2)
        debug_log("After attempted improvements: score %f\n", score);
    cycle.offer(orbit, score);
}

/// A satellite and its mirror image in the plane of the sky look almost alike, so several trials are
/// followed.
void scan_around_host(Cycle& cycle) {
    constexpr size_t kFollowedTrials = 4;
    std::multimap<double, OrbitVector> by_score;
    for (const EndDistances& trial : satellite_trial_distances(cycle.host, cycle.arc)) {
        OrbitVector orbit{};
        if (herget_step(cycle.arc, trial.r1, trial.r2, orbit) == 0 &&
            is_satellite_orbit(orbit, cycle.epoch()))
            by_score.emplace(score_candidate_orbit(cycle.arc, orbit, cycle.epoch()), orbit);
    }
    size_t n_followed = 0;
    for (auto trial = by_score.begin(); trial != by_score.end() && n_followed++ < kFollowedTrials; ++trial) {
        const double score = attempt_improvements(trial->second, cycle.arc);
        cycle.offer(trial->second, score);
    }
}

/// A close fit to several nights leaves no room for a different orbit that a scan might find.
bool is_settled(const Cycle& cycle) {
    constexpr int kEnoughNights = 4;
    return cycle.best_score < kExcellentScore && count_nights(cycle.arc) >= kEnoughNights;
}

void run_cycle(Cycle& cycle) {
    if (debug_level)
        debug_log("From %f to %f (%f days)\n", cycle.epoch(), cycle.arc.back().jd, cycle.length());
    if (cycle.arc.size() >= 3)
        try_gauss_roots(cycle, cycle.host);
    // In the last hours before an impact or a grazing pass, it is the Earth that bends the path.
    if (cycle.arc.size() >= 3 && cycle.host == kSun && cycle.best_score > kAcceptableScore &&
        may_be_near_earth(cycle.arc))
        try_gauss_roots(cycle, kEarth);
    show_search_progress("Gauss done");
    if (is_settled(cycle))
        return;
    if (cycle.host != kSun) {
        scan_around_host(cycle);
    } else if (cycle.length() < kLongestScannedArc) {
        scan_distances(cycle, kVaisalaScan, kFirstVaisalaValue, kLastVaisalaValue);
        scan_distances(cycle, kHergetScan, nearest_herget_distance(cycle), kLastHergetValue);
    }
    if (cycle.arc.size() >= 3 && cycle.best_score < kImprovableScore)
        improve_best_orbit(cycle);
}

/// Takes the observation that the best orbit misses most out of the arc, if it stands out from the others.
bool drop_worst_blunder(Cycle& cycle) {
    constexpr size_t kFewestToTell = 6;
    if (cycle.arc.size() < kFewestToTell || cycle.best_score > kHopelessGaussScore ||
        set_locs(cycle.best_orbit, cycle.epoch(), cycle.arc) != 0)
        return false;
    const auto worst = std::max_element(cycle.arc.begin(), cycle.arc.end(), [](const auto& a, const auto& b) {
        return residual_in_sigmas(a) < residual_in_sigmas(b);
    });
    if (residual_in_sigmas(*worst) < blunder_threshold(cycle.arc) / 2)
        return false;
    cycle.arc.erase(worst);
    cycle = make_cycle(cycle.arc, cycle.host);
    return true;
}

std::optional<SeedOrbit> search_sub_arc(std::span<const ObservationRecord> sub_arc, int host) {
    constexpr int kMostBlunders = 2;
    Cycle cycle = make_cycle(sub_arc, host);
    int n_blunders = 0;
    do {
        run_cycle(cycle);
        if (cycle.best_score <= kAcceptableScore)
            return SeedOrbit{cycle.best_orbit, cycle.epoch(), cycle.arc.back().jd};
    } while (n_blunders++ < kMostBlunders && drop_worst_blunder(cycle));
    return std::nullopt;
}

}  // namespace

std::optional<SeedOrbit> run_search_cycles(std::span<ObservationRecord> observations, double longest_span,
                                           int host) {
    const ScopedValue stop_on_hit(integration_control.stop_on_hit, true);
    for (;;) {
        const auto sub_arc = best_sub_arc(observations, longest_span);
        const int first_index = static_cast<int>(sub_arc.data() - observations.data());
        if (debug_level > 1)
            debug_log("  Current arc: %d to %d\n", first_index,
                      first_index + static_cast<int>(sub_arc.size()) - 1);
        if (sub_arc.size() < 2)
            return std::nullopt;
        if (const std::optional<SeedOrbit> seed = search_sub_arc(sub_arc, host))
            return seed;
        longest_span = (sub_arc.back().jd - sub_arc.front().jd) * kSubArcShrinkage;
    }
}

}  // namespace zelvanor
