#include "engine/initial/ranging_search.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/fitting/arc_sample.h"
#include "engine/initial/scoring.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/statistical_ranging.h"
#include "lib/support/clocks.h"
#include "lib/support/sorting.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

constexpr size_t kRangingSampleSize = 12;
constexpr double kPlausibleScore = 0.7;
constexpr double kSecondsPerBatch = 0.5;
constexpr int kMostBatches = 5;
/// With fewer plausible orbits than this in a batch, the arc is left to least squares.
constexpr int kPromisingCount = 4;
constexpr int kSufficientCount = 11;

/// An arc that pins its orbit down shows early: none of so many candidates comes near this score.
constexpr int kProbeCount = 100;
constexpr double kNearlyPlausibleScore = 3;

/// When even the best orbit is barely plausible, a fixed limit would leave a sliver of those that fit.
constexpr double kLeastScoreRange = 0.25;

/// Works through the sequence of candidates.
struct RangingRun {
    std::span<ObservationRecord> arc;
    RangingStandard standard = RangingStandard::kPlausible;
    std::vector<SrOrbit> candidates{};  ///< the best first
    int n_tried = 0;

    void try_more(int count, double seconds) {
        const std::vector<SrOrbit> set = build_sr_orbit_set(arc, n_tried, count, seconds, false);
        n_tried += count;
        candidates.insert(candidates.end(), set.begin(), set.end());
        shell_sort_with_context(candidates, compare_sr_orbit_scores);
    }

    double best_score() const { return candidates.empty() ? kFailedScore : candidates.front().score; }

    int count_below(double limit) const {
        return static_cast<int>(std::count_if(candidates.begin(), candidates.end(),
                                              [limit](const SrOrbit& one) { return one.score < limit; }));
    }

    int n_worth_keeping() const {
        return count_below(std::max(kPlausibleScore, best_score() + kLeastScoreRange));
    }

    int n_up_to_standard() const {
        return standard == RangingStandard::kPlausible ? count_below(kPlausibleScore) : n_worth_keeping();
    }

    bool wants_another_batch() const {
        return n_up_to_standard() >= kPromisingCount && n_up_to_standard() < kSufficientCount;
    }
};

/// Empty when too few are up to the standard.
std::vector<OrbitVector> ranging_orbits(std::span<ObservationRecord> arc, RangingStandard standard) {
    RangingRun run{arc, standard};
    const double start = processor_seconds();
    run.try_more(std::min(kProbeCount, sr_orbits.capacity), kSecondsPerBatch);
    if (run.best_score() > kNearlyPlausibleScore)
        return {};
    run.try_more(sr_orbits.capacity - run.n_tried, start + kSecondsPerBatch - processor_seconds());
    for (int batch = 1; batch < kMostBatches && run.wants_another_batch(); ++batch)
        run.try_more(sr_orbits.capacity - run.n_up_to_standard(), kSecondsPerBatch);
    if (run.n_up_to_standard() < kSufficientCount)
        return {};
    std::vector<OrbitVector> orbits(std::min(run.n_worth_keeping(), sr_orbits.capacity));
    for (size_t i = 0; i < orbits.size(); ++i)
        orbits[i] = run.candidates[i].orbit;
    return orbits;
}

/// Roughly the best score that ranging can reach.
double probe_score(std::vector<ObservationRecord> arc) {
    constexpr int kCandidates = 40;
    constexpr double kSeconds = 0.03;
    RangingRun run{arc};
    run.try_more(kCandidates, kSeconds);
    return run.best_score();
}

/// The observation without which the others fit best, if that is far better than with it.
std::optional<ObservationRecord> likeliest_blunder(const std::vector<ObservationRecord>& arc) {
    constexpr double kWorthwhileRatio = 0.75;
    const double score_with_all = probe_score(arc);
    if (score_with_all < kPlausibleScore)
        return std::nullopt;
    std::optional<ObservationRecord> blunder;
    double score_to_beat = kWorthwhileRatio * score_with_all;
    for (size_t i = 0; i < arc.size(); ++i) {
        std::vector<ObservationRecord> others = arc;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        if (const double score = probe_score(others); score < score_to_beat) {
            score_to_beat = score;
            blunder = arc[i];
        }
    }
    return blunder;
}

Vec3 median_position(std::span<const OrbitVector> orbits) {
    Vec3 median;
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<double> values;
        for (const OrbitVector& orbit : orbits)
            values.push_back(orbit[axis]);
        shell_sort_with_context(values, compare_doubles);
        median[axis] = values[values.size() / 2];
    }
    return median;
}

void move_most_typical_to_front(std::span<OrbitVector> orbits) {
    const Vec3 median = median_position(orbits);
    const auto is_nearer = [&median](const OrbitVector& a, const OrbitVector& b) {
        return vec3_distance_squared(position_of(a), median) < vec3_distance_squared(position_of(b), median);
    };
    std::iter_swap(orbits.begin(), std::min_element(orbits.begin(), orbits.end(), is_nearer));
}

}  // namespace

bool fill_store_by_ranging(std::span<const ObservationRecord> observations, RangingStandard standard) {
    std::vector<ObservationRecord> arc = thin_out_included(observations, kRangingSampleSize);
    sr_orbits.orbits = ranging_orbits(arc, standard);
    if (sr_orbits.orbits.empty())
        return false;
    sr_orbits.epoch = arc.front().jd;
    move_most_typical_to_front(sr_orbits.orbits);
    return true;
}

void exclude_blunders_by_ranging(std::span<ObservationRecord> observations) {
    constexpr int kMostBlunders = 3;
    for (int left = std::min(count_included(observations) / 3, kMostBlunders); left > 0; --left) {
        const auto arc = thin_out_included(observations, kRangingSampleSize);
        const std::optional<ObservationRecord> blunder =
            arc.size() > 3 ? likeliest_blunder(arc) : std::nullopt;
        if (!blunder)
            return;
        for (ObservationRecord& obs : observations)
            if (obs.jd == blunder->jd && obs.ra == blunder->ra && obs.dec == blunder->dec)
                obs.is_included = false;
    }
}

}  // namespace zelvanor
