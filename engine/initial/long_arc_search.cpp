#include "engine/initial/long_arc_search.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/arc_refit.h"
#include "engine/fitting/arc_sample.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/outliers.h"
#include "engine/initial/satellite_guess.h"
#include "engine/initial/scoring.h"
#include "engine/initial/seed_source.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"

namespace zelvanor {
namespace {

constexpr int kMostRounds = 5;
/// Two seeds whose costs differ by less have led to the same orbit.
constexpr double kSameCostFraction = 0.02;
/// For each observation: that of a residual of 9 sigmas.
constexpr double kMediocreCost = 3;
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
            obs.is_included = !(residual_in_sigmas(obs) > threshold);
    }
    grow_arc(arc);
    return arc;
}

/// Among few observations, a blunder that stands alone draws the orbit to itself, and good ones are rejected
/// in its place. Only a fit without it shows that.
bool may_hide_blunder(GrowingArc& arc, const std::vector<ObservationRecord>& sample) {
    constexpr size_t kFewest = 6, kMost = 20;
    constexpr double kLongestArc = 730;  // days
    if (sample.size() < kFewest || sample.size() > kMost ||
        sample.back().jd - sample.front().jd > kLongestArc || is_satellite_orbit(arc.orbit, arc.epoch))
        return false;
    const std::vector<double> residuals = residuals_of_sample(arc, sample);
    return *std::max_element(residuals.begin(), residuals.end()) > kFittedResidual;
}

/// The best of an attempt and its refits to all observations but one.
Attempt leave_each_out(Attempt best, const std::vector<ObservationRecord>& sample) {
    const GrowingArc start = best.arc;
    for (size_t i = 0; i < sample.size() && !deadline_has_passed(); ++i) {
        GrowingArc trial{sample, start.orbit, start.epoch, start.perturbers};
        include_only_between(trial.observations, sample.front().jd, sample.back().jd);
        trial.observations.erase(trial.observations.begin() + static_cast<std::ptrdiff_t>(i));
        if (!std::isfinite(refit_arc(trial)))
            continue;
        if (Attempt attempt = judge(std::move(trial), sample); attempt.cost < best.cost)
            best = std::move(attempt);
    }
    return best;
}

bool is_same_seed(const SeedOrbit& a, const SeedOrbit& b) {
    constexpr double kSamePosition = 1e-3;  // AU
    return a.first_jd == b.first_jd && a.last_jd == b.last_jd &&
           vec3_length(position_of(a.orbit) - position_of(b.orbit)) < kSamePosition;
}

/// In each round every hypothesis contributes a seed, the likeliest first, until an orbit is good enough.
struct SeedRounds {
    const std::vector<ObservationRecord>& sample;
    std::vector<SeedSource> satellites;
    SeedSource bound, unbound;
    std::vector<SeedOrbit> tried{};
    std::optional<Attempt> best{};

    /// A passable orbit that two seeds lead to is as good as the force model allows.
    void weigh(Attempt attempt) {
        const bool is_confirmation = best &&
                                     attempt.cost < kMediocreCost * static_cast<double>(sample.size()) &&
                                     std::fabs(attempt.cost - best->cost) < kSameCostFraction * best->cost;
        if (!best || attempt.cost < best->cost)
            best = std::move(attempt);
        best->is_complete = best->is_complete || is_confirmation;
    }

    void try_next(SeedSource& source) {
        if (best && (best->is_complete || deadline_has_passed()))
            return;
        const std::optional<SeedOrbit> seed = source.next();
        const auto is_repeat = [&seed](const SeedOrbit& earlier) { return is_same_seed(*seed, earlier); };
        if (!seed || std::any_of(tried.begin(), tried.end(), is_repeat))
            return;
        tried.push_back(*seed);
        const ScopedValue keep_automatic_choice(perturber_mask);
        weigh(judge(grow_seed(*seed, sample), sample));
    }

    void run_round() {
        try_next(bound);
        for (SeedSource& source : satellites)
            try_next(source);
        // Two nights allow any number of hyperbolas.
        if (count_nights(sample) > 2)
            try_next(unbound);
    }
};

}  // namespace

std::optional<GrowingArc> search_long_arc(std::span<const ObservationRecord> observations) {
    const std::vector<ObservationRecord> sample = thin_out(observations, kGrowthSampleSize);
    // A sample has long gaps, over which the higher order takes far fewer steps.
    const ScopedValue long_steps(integration_method, kPrinceDormand87);
    const ScopedValue stop_on_hit(integration_control.stop_on_hit, true);
    SeedRounds rounds{sample, {}, {sample, {}}, {sample, {.is_unbound = true}}};
    for (const int planet : possible_host_planets(sample))
        rounds.satellites.emplace_back(sample, Hypothesis{.host = planet});
    for (int round = 0; round < kMostRounds; ++round)
        rounds.run_round();
    if (!rounds.best)
        return std::nullopt;
    const ScopedValue keep_automatic_choice(perturber_mask);
    return may_hide_blunder(rounds.best->arc, sample) ? leave_each_out(*rounds.best, sample).arc
                                                      : rounds.best->arc;
}

}  // namespace zelvanor
