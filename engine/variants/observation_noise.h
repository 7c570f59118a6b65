#pragma once
/// Shaking the observations by their own uncertainties, for Monte Carlo runs of repeated fits.

#include <span>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

/// The observations as they were before the noise.
using StoredRaDecs = std::vector<ObservationRecord>;

/// Adds Gaussian noise: to each position `noise_factor` times its error ellipse, and to each magnitude
/// and time their sigmas. Returns what `restore_stored_ra_decs` needs to undo it.
[[nodiscard]] StoredRaDecs add_noise_to_observations(std::span<ObservationRecord> observations,
                                                     double noise_factor);

/// Puts back positions, magnitudes, times and observer locations. The computed fields stay.
void restore_stored_ra_decs(std::span<ObservationRecord> observations, const StoredRaDecs& stored_ra_decs);

}  // namespace zelvanor
