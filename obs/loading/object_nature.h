// What kind of body the loaded observations are of.
#pragma once

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// Decided by each load; the user may change the magnitude choices afterwards.
struct ObjectNature {
    bool comet_flag = false;          ///< magnitudes follow the comet law instead of H and G
    char comet_magnitude_band = 'N';  ///< 'N' nuclear or 'T' total magnitudes
    bool is_interstellar = false;     ///< a hyperbolic orbit is expected
};

inline ObjectNature object_nature;

/// Lets the bands of the included magnitudes overrule what the designation and the directives said
/// about `comet_flag`, and chooses between nuclear and total magnitudes.
void decide_comet_magnitudes(std::span<const ObservationRecord> observations);

}  // namespace zelvanor
