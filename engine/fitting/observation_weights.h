#pragma once
/// Weights on top of the sigmas: less for likely blunders, and less for crowds of observations from one
/// station, whose errors are correlated.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// The value of `weighting_mode` under which blunders lose weight.
inline constexpr int kWeightByBlunderProbability = 2;

/// The setting FILTERING.
struct Filtering {
    double blunder_probability = 0;  ///< a fraction
    double cluster_sigma = 0;        ///< days; 0 leaves crowds their full weight
    unsigned cluster_count = 4;      ///< a crowd weighs at most as much as this many observations
    int weighting_mode = 0;
};
inline Filtering filtering;

/// How many included observations the station made around the time of this one, itself included: the
/// others count by a Gaussian of `cluster_sigma` days.
double obs_cluster_density(std::span<const ObservationRecord> observations, size_t index,
                           double cluster_sigma);

/// The factor, at most 1, for an observation whose residuals in sigmas have this sum of squares.
double observation_weight(std::span<const ObservationRecord> observations, size_t index, double chi_squared);

}  // namespace zelvanor
