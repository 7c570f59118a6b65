/*
 * Selects observations by time, usability and spacing. The thinning functions return copies, while
 * the others return views into the caller's array or change its flags, so such a view lasts only
 * as long as that array keeps its storage. Gaps and binary searches presuppose time order, which
 * `sort_usable_first` establishes for the usable part that it returns.
 */
#include "engine/fitting/arc_sample.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "lib/bodies/planet_source.h"
#include "obs/loading/observation_order.h"

namespace zelvanor {
namespace {

/// Grows with the gaps on both sides of an observation, and is never 0.
std::vector<double> isolation_of(std::span<const ObservationRecord> observations) {
    constexpr double kShortestGap = 1e-6;  // days
    std::vector<double> isolation(observations.size());
    for (size_t i = 1; i < observations.size(); ++i) {
        // Each gap counts for both of its neighbours. Gaps of 1 and 4 days give the three
        // observations 1, 3 and 2. The root keeps one long gap from outweighing everything else,
        // and the floor gives simultaneous observations a small weight instead of none.
        const double weight = std::sqrt(std::max(observations[i].jd - observations[i - 1].jd, kShortestGap));
        isolation[i - 1] += weight;
        isolation[i] += weight;
    }
    return isolation;
}

/// The isolation from which on an observation is sure to be taken, if the rest share the remaining places
/// in proportion to theirs.
double isolation_per_place(std::vector<double> isolation, size_t places) {
    std::sort(isolation.begin(), isolation.end());
    double total = std::accumulate(isolation.begin(), isolation.end(), 0.);
    // Whatever exceeds an equal share takes one whole place and leaves the pool. For 1, 1, 2, 10
    // and three places, 10 exceeds 14/3 and goes; the remaining 4 over two places gives 2. The
    // capped shares are then 0.5, 0.5, 1 and 1, which add up to the three places.
    for (; places > 1 && isolation.back() > total / static_cast<double>(places); --places) {
        total -= isolation.back();
        isolation.pop_back();
    }
    return total / static_cast<double>(places);
}

}  // namespace

int count_nights(std::span<const ObservationRecord> observations) {
    int n_nights = 0;
    // The first observation opens a night, so an empty span gives 0. Only the gap to the previous
    // observation matters: times 0, 0.1, 1.0 and 1.2 make two nights.
    for (size_t i = 0; i < observations.size(); ++i)
        n_nights += i == 0 || observations[i].jd - observations[i - 1].jd > kNightLength;
    return n_nights;
}

std::vector<ObservationRecord> thin_out(std::span<const ObservationRecord> observations, size_t wanted) {
    if (observations.size() <= wanted)
        return {observations.begin(), observations.end()};
    const std::vector<double> isolation = isolation_of(observations);
    const double per_place = isolation_per_place(isolation, wanted);
    std::vector<ObservationRecord> sample{observations.front()};
    double credit = 0;
    // The ends are taken unconditionally and earn no credit here, so the number of copies can
    // differ a little from `wanted`.
    for (size_t i = 1; i + 1 < observations.size(); ++i) {
        // Fractions accumulate until they pay for an observation. With shares of 0.4, the third
        // brings the credit to 1.2, is taken, and leaves 0.2. The cap at 1 keeps an isolated
        // observation from paying for its neighbours as well.
        credit += std::min(isolation[i] / per_place, 1.);
        if (credit >= 1) {
            sample.push_back(observations[i]);
            credit -= 1;
        }
    }
    sample.push_back(observations.back());
    return sample;
}

std::vector<ObservationRecord> thin_out_included(std::span<const ObservationRecord> observations,
                                                 size_t wanted) {
    std::vector<ObservationRecord> included(observations.begin(), observations.end());
    // Excluded observations go first, so that isolation is measured between those that can be
    // chosen.
    std::erase_if(included, [](const ObservationRecord& obs) { return !obs.is_included; });
    return thin_out(included, wanted);
}

std::span<ObservationRecord> sort_usable_first(std::span<ObservationRecord> observations) {
    sort_observations(observations, ObservationOrder::kUsableFirst);
    const auto is_usable = [](const ObservationRecord& obs) {
        return !is_radar(obs) && !is_never_included(obs);
    };
    // The search for the boundary works only because the sort has put all usable observations in
    // front.
    return {observations.begin(), std::partition_point(observations.begin(), observations.end(), is_usable)};
}

std::span<ObservationRecord> keep_within_ephemeris(std::span<ObservationRecord> observations) {
    constexpr int kEnoughNights = 5;
    const EphemerisSpan ephemeris = get_ephemeris_span();
    const auto covered = observations_between(observations, ephemeris.first_jd + 1, ephemeris.last_jd);
    if (count_nights(covered) < kEnoughNights)
        return observations;
    // Five nights guarantee that `covered` has a first and a last element. Flags are only cleared
    // here: an observation excluded before stays excluded.
    for (ObservationRecord& obs : observations)
        obs.is_included = obs.is_included && obs.jd >= covered.front().jd && obs.jd <= covered.back().jd;
    return covered;
}

std::span<ObservationRecord> observations_between(std::span<ObservationRecord> observations, double first_jd,
                                                  double last_jd) {
    const auto first =
        std::partition_point(observations.begin(), observations.end(),
                             [first_jd](const ObservationRecord& obs) { return obs.jd < first_jd; });
    // Both limits are inclusive. Searching from `first` onward makes the result empty, not
    // reversed, when `last_jd` precedes `first_jd`.
    return {first, std::partition_point(first, observations.end(), [last_jd](const ObservationRecord& obs) {
                return obs.jd <= last_jd;
            })};
}

void include_only_between(std::span<ObservationRecord> observations, double first_jd, double last_jd) {
    // Overwrites each flag, so earlier exclusions inside the interval are lost.
    for (ObservationRecord& obs : observations)
        obs.is_included = obs.jd >= first_jd && obs.jd <= last_jd;
}

}  // namespace zelvanor
