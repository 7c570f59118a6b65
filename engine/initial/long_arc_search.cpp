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
#include "engine/initial/satellite_guess.h"
#include "engine/initial/scoring.h"
#include "engine/initial/search_cycles.h"
#include "lib/bodies/body_numbers.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"

namespace zelvanor {
namespace {

constexpr double kLongestSeedArc = 730;  // days
constexpr int kMostSeeds = 6;
/// Two seeds whose costs differ by less have led to the same orbit.
constexpr double kSameCost = 0.1;
/// Satellites are rare, so one must fit clearly better than any orbit about the Sun.
constexpr double kSatelliteCost = 2;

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
    std::vector<ObservationRecord> fitted;
    for (size_t i = 0; i < sample.size(); ++i)
        if (residuals[i] < kFittedResidual)
            fitted.push_back(sample[i]);
    return 4 * fitted.size() >= 3 * sample.size() &&
           count_nights(fitted) >= std::min(count_nights(sample), kManyNights);
}

Attempt judge(GrowingArc arc, const std::vector<ObservationRecord>& sample) {
    const std::vector<double> residuals = residuals_of_sample(arc, sample);
    double cost = std::min(score_candidate_orbit({}, arc.orbit, arc.epoch), robust_cost(kHopelessResidual));
    if (is_satellite_orbit(arc.orbit, arc.epoch))
        cost += kSatelliteCost;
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

void try_seed(const SeedOrbit& seed, const std::vector<ObservationRecord>& sample,
              std::optional<Attempt>& best) {
    const ScopedValue keep_automatic_choice(perturber_mask);
    Attempt attempt = judge(grow_seed(seed, sample), sample);
    const bool is_confirmation = best && std::fabs(attempt.cost - best->cost) < kSameCost;
    if (!best || attempt.cost < best->cost)
        best = std::move(attempt);
    best->is_complete = best->is_complete || is_confirmation;
}

/// Hands out seed orbits from different parts of the sample: first from stretches that no earlier seed has
/// touched, then from shorter ones anywhere.
class SeedSource {
public:
    SeedSource(const std::vector<ObservationRecord>& sample, int host)
        : sample_(sample),
          untouched_(sample),
          host_(host),
          longest_span_(host == kSun ? kLongestSeedArc : longest_satellite_arc(host, sample)) {}

    std::optional<SeedOrbit> next() {
        std::optional<SeedOrbit> seed = untouched_.size() >= 2 ? search() : std::nullopt;
        if (!seed && longest_seed_ > 0) {
            untouched_ = sample_;
            longest_span_ = std::exchange(longest_seed_, 0) / 2;
            seed = search();
        }
        if (!seed) {
            untouched_.clear();
            return std::nullopt;
        }
        longest_seed_ = std::max(longest_seed_, seed->last_jd - seed->first_jd);
        std::erase_if(untouched_, [&seed](const ObservationRecord& obs) {
            return obs.jd >= seed->first_jd && obs.jd <= seed->last_jd;
        });
        return seed;
    }

private:
    std::optional<SeedOrbit> search() { return run_search_cycles(untouched_, longest_span_, host_); }

    const std::vector<ObservationRecord>& sample_;
    std::vector<ObservationRecord> untouched_;
    int host_;
    double longest_span_;
    double longest_seed_ = 0;
};

}  // namespace

std::optional<GrowingArc> search_long_arc(std::span<const ObservationRecord> observations) {
    const std::vector<ObservationRecord> sample = thin_out(observations, kGrowthSampleSize);
    // A sample has long gaps, over which the higher order takes far fewer steps.
    const ScopedValue long_steps(integration_method, kPrinceDormand87);
    const ScopedValue stop_on_hit(integration_control.stop_on_hit, true);
    std::vector<SeedSource> sources;
    for (const int planet : possible_host_planets(sample))
        sources.emplace_back(sample, planet);
    sources.emplace_back(sample, kSun);

    std::optional<Attempt> best;
    const auto is_decided = [&] { return best && best->is_complete && count_nights(sample) > 2; };
    for (int round = 0; round < kMostSeeds && !deadline_has_passed(); ++round) {
        for (SeedSource& source : sources)
            if (const std::optional<SeedOrbit> seed = is_decided() ? std::nullopt : source.next())
                try_seed(*seed, sample, best);
        if (best && best->is_complete)
            break;
    }
    return best ? std::optional(std::move(best->arc)) : std::nullopt;
}

}  // namespace zelvanor
