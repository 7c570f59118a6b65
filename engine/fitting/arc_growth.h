#pragma once
/// Carrying an orbit that fits a short stretch of observations over to the rest.

#include <span>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/computed_positions.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// How many observations are enough to steer the growth of any arc.
inline constexpr size_t kGrowthSampleSize = 300;

struct GrowingArc {
    /// A private sample of usable observations in time order. The included ones are the arc.
    std::vector<ObservationRecord> observations;
    OrbitVector orbit{};
    double epoch = 0;
    PerturberMask perturbers = 0;
    std::vector<OrbitVector> error_axes{};  ///< the `eigenvects` of the arc's last fit

    /// From the first to the last included observation.
    std::span<ObservationRecord> included() { return trim_excluded_obs(observations); }
};

/// The setting AUTO_ARC_LEN: the longest arc, in days, that is fitted unasked.
double auto_arc_length();

/// The observations of the sample that an orbit can be asked to predict. Integrating a satellite orbit over
/// thousands of revolutions takes long, and tells nothing when its arc is a few hours.
std::span<ObservationRecord> within_reach_of(GrowingArc& arc, std::span<ObservationRecord> sample);

/// Takes in neighbouring observations and refits, for as long as the fit holds. Observations that no orbit
/// reconciles with the arc are removed from the sample. Leaves the residuals of the arc set, and
/// `perturber_mask` equal to `arc.perturbers`.
void grow_arc(GrowingArc& arc);

}  // namespace zelvanor
