// The tally of a run of Monte Carlo or statistical-ranging variants, which `write_elements` keeps.
#pragma once

namespace zelvanor {

enum class VariantMode { kMonteCarlo = 0, kStatisticalRanging = 1 };

inline VariantMode variant_mode = VariantMode::kMonteCarlo;

/// The RMS residual (arcseconds) expected of a variant of this run. One that fits better is "good".
inline double mc_noise_level = 0;

inline int variant_count = 0;         ///< variants written since the last reset
inline int good_variant_count = 0;    ///< starts again with the first variant after a reset
inline int impact_variant_count = 0;  ///< good variants with an impact or a launch

inline void reset_variant_counts(VariantMode mode) {
    variant_count = 0;
    impact_variant_count = 0;
    variant_mode = mode;
}

}  // namespace zelvanor
