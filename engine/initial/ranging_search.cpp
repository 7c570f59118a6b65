#include "engine/initial/ranging_search.h"

#include <algorithm>
#include <vector>

#include "engine/fitting/arc_sample.h"
#include "engine/initial/scoring.h"
#include "engine/variants/sr_orbits.h"
#include "engine/variants/statistical_ranging.h"
#include "lib/support/clocks.h"
#include "lib/support/sorting.h"

namespace zelvanor {
namespace {

constexpr size_t kRangingSampleSize = 12;
constexpr double kPlausibleScore = 0.7;
constexpr double kSecondsPerBatch = 0.5;
constexpr int kMostBatches = 5;
/// With fewer plausible orbits than this in a batch, the arc is left to least squares.
constexpr size_t kPromisingCount = 4;
constexpr size_t kSufficientCount = 11;

/// An arc that pins its orbit down shows early: none of so many candidates comes near this score.
constexpr int kProbeCount = 100;
constexpr double kNearlyPlausibleScore = 3;

/// Works through the sequence of candidates and keeps the plausible ones.
struct RangingRun {
    std::span<ObservationRecord> arc;
    std::vector<OrbitVector> orbits{};
    int n_tried = 0;

    /// Returns the best score.
    double try_more(int count, double seconds) {
        const std::vector<SrOrbit> set = build_sr_orbit_set(arc, n_tried, count, seconds, false);
        n_tried += count;
        for (const SrOrbit& candidate : set)
            if (candidate.score < kPlausibleScore)
                orbits.push_back(candidate.orbit);
        return set.empty() ? kFailedScore : set.front().score;
    }

    bool wants_another_batch() const {
        return orbits.size() >= kPromisingCount && orbits.size() < kSufficientCount;
    }
};

std::vector<OrbitVector> plausible_orbits(std::span<ObservationRecord> arc) {
    RangingRun run{arc};
    const double start = processor_seconds();
    if (run.try_more(std::min(kProbeCount, sr_orbits.capacity), kSecondsPerBatch) > kNearlyPlausibleScore)
        return {};
    run.try_more(sr_orbits.capacity - run.n_tried, start + kSecondsPerBatch - processor_seconds());
    for (int batch = 1; batch < kMostBatches && run.wants_another_batch(); ++batch)
        run.try_more(sr_orbits.capacity - static_cast<int>(run.orbits.size()), kSecondsPerBatch);
    return run.orbits;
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

bool fill_store_by_ranging(std::span<const ObservationRecord> observations) {
    std::vector<ObservationRecord> arc = thin_out_included(observations, kRangingSampleSize);
    sr_orbits.orbits = plausible_orbits(arc);
    if (sr_orbits.orbits.size() < kSufficientCount) {
        sr_orbits.orbits.clear();
        return false;
    }
    sr_orbits.epoch = arc.front().jd;
    move_most_typical_to_front(sr_orbits.orbits);
    return true;
}

}  // namespace zelvanor
