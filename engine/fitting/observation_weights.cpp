#include "engine/fitting/observation_weights.h"

#include <algorithm>
#include <cmath>

#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

/// Its observations keep their full weight however closely they follow each other.
constexpr std::string_view kGaiaStation = "258";

/// Calls `visit` with the time offset of every other included observation of the same station, going back
/// and then forward from `index` as long as `is_close` accepts the offset.
template <typename Close, typename Visit>
void visit_neighbours(std::span<const ObservationRecord> observations, size_t index, Close is_close,
                      Visit visit) {
    const ObservationRecord& obs = observations[index];
    size_t first = index;
    while (first > 0 && is_close(observations[first - 1].jd - obs.jd))
        --first;
    for (size_t i = first; i < observations.size() && (i <= index || is_close(observations[i].jd - obs.jd));
         ++i)
        if (i != index && observations[i].is_included && same_station(observations[i], obs))
            visit(observations[i].jd - obs.jd);
}

/// The chance that a residual of this size is an honest error rather than a blunder.
double blunder_weight(double chi_squared) {
    constexpr double kLeastWeight = 1e-90;
    if (filtering.weighting_mode != kWeightByBlunderProbability || filtering.blunder_probability == 0)
        return 1;
    // In sigmas: scaled as if it were radians to arcseconds, every residual would get the least weight.
    const double likelihood = std::exp(-std::sqrt(chi_squared));
    return std::max(likelihood / (likelihood + filtering.blunder_probability), kLeastWeight);
}

double crowd_weight(std::span<const ObservationRecord> observations, size_t index) {
    if (filtering.cluster_sigma == 0 || filtering.cluster_count == 0 ||
        is_from_station(observations[index], kGaiaStation))
        return 1;
    int simultaneous = 1;
    visit_neighbours(
        observations, index, [](double days) { return days == 0; }, [&](double) { ++simultaneous; });
    const double density = obs_cluster_density(observations, index, filtering.cluster_sigma);
    return std::sqrt(filtering.cluster_count / (density + filtering.cluster_count - 1) / simultaneous);
}

}  // namespace

double obs_cluster_density(std::span<const ObservationRecord> observations, size_t index,
                           double cluster_sigma) {
    constexpr double kSigmasBefore = 4;
    constexpr double kSigmasAfter = 10;  // where the terms no longer change the sum
    const double sigma = std::fabs(cluster_sigma);
    double density = 1;
    visit_neighbours(
        observations, index,
        [&](double days) { return days > -kSigmasBefore * sigma && days < kSigmasAfter * sigma; },
        [&](double days) { density += std::exp(-square(days / sigma) / 2); });
    return density;
}

double observation_weight(std::span<const ObservationRecord> observations, size_t index, double chi_squared) {
    if (observations[index].flags & OBS_SIGMAS_AS_GIVEN)
        return 1;
    return blunder_weight(chi_squared) * crowd_weight(observations, index);
}

}  // namespace zelvanor
