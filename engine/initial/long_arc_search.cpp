#include "engine/initial/long_arc_search.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/outliers.h"
#include "engine/initial/scoring.h"
#include "engine/initial/search_cycles.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"

namespace zelvanor {
namespace {

constexpr double kLongestSeedArc = 730;  // days
constexpr int kMostSeeds = 6;

// In sigmas.
constexpr double kFittedResidual = 4;
constexpr double kHopelessResidual = 100;

/// A grown arc, judged on the whole sample.
struct Attempt {
    GrowingArc arc;
    double cost = 0;
    bool is_complete = false;  ///< no other seed could do much better
};

/// Like chi-square for small residuals, but a blunder costs little more than a few mediocre observations.
double robust_cost(double residual) {
    return std::log1p(square(std::min(residual, kHopelessResidual) / 2));
}

Attempt judge(GrowingArc arc, std::vector<ObservationRecord> sample) {
    const double first_jd = arc.included().front().jd;
    const double last_jd = arc.included().back().jd;
    const bool is_located = set_locs(arc.orbit, arc.epoch, sample) == 0;
    double cost = std::min(score_candidate_orbit({}, arc.orbit, arc.epoch), robust_cost(kHopelessResidual));
    int n_reachable = 0, n_fitted = 0, n_left_outside = 0;
    for (const ObservationRecord& obs : sample) {
        const double residual = is_located ? residual_in_sigmas(obs) : kHopelessResidual;
        cost += robust_cost(residual);
        if (std::max(obs.jd, last_jd) - std::min(obs.jd, first_jd) >= auto_arc_length())
            continue;
        ++n_reachable;
        n_fitted += residual < kFittedResidual;
        n_left_outside += residual >= kHopelessResidual;
    }
    const bool is_complete = n_fitted >= 0.9 * n_reachable && n_left_outside <= 0.03 * n_reachable;
    return {std::move(arc), cost, is_complete};
}

GrowingArc grow_seed(const SeedOrbit& seed, const std::vector<ObservationRecord>& sample) {
    GrowingArc arc{sample, seed.orbit, seed.first_jd,
                   (encountered_planets & ~kAutomaticPerturbers) | base_perturber_mask};
    include_only_between(arc.observations, seed.first_jd, seed.last_jd);
    const ScopedValue keep_automatic_choice(perturber_mask);
    grow_arc(arc);
    return arc;
}

/// Hands out seed orbits from different parts of the sample: first from stretches that no earlier seed has
/// touched, then from shorter ones anywhere.
class SeedSource {
public:
    explicit SeedSource(const std::vector<ObservationRecord>& sample) : sample_(sample), untouched_(sample) {}

    std::optional<SeedOrbit> next() {
        std::optional<SeedOrbit> seed = untouched_.size() >= 3 ? search() : std::nullopt;
        if (!seed) {
            untouched_ = sample_;
            longest_span_ = longest_seed_ > 0 ? longest_seed_ / 2 : longest_span_;
            longest_seed_ = 0;
            seed = search();
        }
        if (seed) {
            longest_seed_ = std::max(longest_seed_, seed->last_jd - seed->first_jd);
            std::erase_if(untouched_, [&seed](const ObservationRecord& obs) {
                return obs.jd >= seed->first_jd && obs.jd <= seed->last_jd;
            });
        }
        return seed;
    }

private:
    std::optional<SeedOrbit> search() { return run_search_cycles(untouched_, longest_span_); }

    const std::vector<ObservationRecord>& sample_;
    std::vector<ObservationRecord> untouched_;
    double longest_span_ = kLongestSeedArc;
    double longest_seed_ = 0;
};

}  // namespace

std::optional<GrowingArc> search_long_arc(std::span<const ObservationRecord> observations) {
    const std::vector<ObservationRecord> sample = sample_observations(observations, kGrowthSampleSize);
    SeedSource seeds(sample);
    std::optional<Attempt> best;
    for (int i = 0; i < kMostSeeds && !(best && best->is_complete); ++i) {
        const std::optional<SeedOrbit> seed = seeds.next();
        if (!seed)
            break;
        Attempt attempt = judge(grow_seed(*seed, sample), sample);
        if (!best || attempt.cost < best->cost)
            best = std::move(attempt);
    }
    return best ? std::optional(std::move(best->arc)) : std::nullopt;
}

}  // namespace zelvanor
