#include "engine/initial/long_arc_search.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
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
/// Two seeds whose costs differ by less have led to the same orbit.
constexpr double kSameCost = 0.1;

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

/// In sigmas; what the arc cannot be asked to predict counts as hopeless.
std::vector<double> residuals_of_sample(GrowingArc& arc, std::vector<ObservationRecord> sample) {
    std::vector<double> residuals(sample.size(), kHopelessResidual);
    const auto reachable = within_reach_of(arc, sample);
    if (set_locs(arc.orbit, arc.epoch, reachable) == 0)
        for (const ObservationRecord& obs : reachable)
            residuals[&obs - sample.data()] = residual_in_sigmas(obs);
    return residuals;
}

/// Another seed can only help if this orbit might be the wrong one. It cannot be when it fits most of the
/// observations, and either some of every night or those of many nights.
bool is_beyond_doubt(std::span<const ObservationRecord> sample, std::span<const double> residuals) {
    constexpr int kManyNights = 8;
    int n_nights = 0, n_fitted_nights = 0, n_fitted = 0;
    bool is_night_fitted = false;
    for (size_t i = 0; i < sample.size(); ++i) {
        if (i == 0 || sample[i].jd - sample[i - 1].jd > kNightLength) {
            ++n_nights;
            is_night_fitted = false;
        }
        if (residuals[i] < kFittedResidual) {
            ++n_fitted;
            n_fitted_nights += !std::exchange(is_night_fitted, true);
        }
    }
    return 4 * n_fitted >= 3 * std::ssize(sample) && n_fitted_nights >= std::min(n_nights, kManyNights);
}

Attempt judge(GrowingArc arc, const std::vector<ObservationRecord>& sample) {
    const std::vector<double> residuals = residuals_of_sample(arc, sample);
    double cost = std::min(score_candidate_orbit({}, arc.orbit, arc.epoch), robust_cost(kHopelessResidual));
    for (const double residual : residuals)
        cost += robust_cost(residual);
    return {std::move(arc), cost, is_beyond_doubt(sample, residuals)};
}

GrowingArc grow_seed(const SeedOrbit& seed, const std::vector<ObservationRecord>& sample) {
    GrowingArc arc{sample, seed.orbit, seed.first_jd,
                   (encountered_planets & ~kAutomaticPerturbers) | base_perturber_mask};
    include_only_between(arc.observations, seed.first_jd, seed.last_jd);
    const auto seed_arc = arc.included();
    if (set_locs(arc.orbit, arc.epoch, seed_arc) == 0) {
        const double threshold = blunder_threshold(seed_arc);
        for (ObservationRecord& obs : seed_arc)
            obs.is_included = residual_in_sigmas(obs) <= threshold;
    }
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
    for (int i = 0; i < kMostSeeds; ++i) {
        const std::optional<SeedOrbit> seed = seeds.next();
        if (!seed)
            break;
        const ScopedValue keep_automatic_choice(perturber_mask);
        Attempt attempt = judge(grow_seed(*seed, sample), sample);
        const bool is_confirmation = best && std::fabs(attempt.cost - best->cost) < kSameCost;
        if (!best || attempt.cost < best->cost)
            best = std::move(attempt);
        if (is_confirmation || best->is_complete || deadline_has_passed())
            break;
    }
    return best ? std::optional(std::move(best->arc)) : std::nullopt;
}

}  // namespace zelvanor
