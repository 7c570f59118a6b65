// What kind of body the loaded observations are of.
#pragma once

namespace zelvanor {

/// Decided by each load; the user may change the magnitude choices afterwards.
struct ObjectNature {
    bool comet_flag = false;          ///< magnitudes follow the comet law instead of H and G
    char comet_magnitude_band = 'N';  ///< 'N' nuclear or 'T' total magnitudes
    bool is_interstellar = false;     ///< a hyperbolic orbit is expected
};

inline ObjectNature object_nature;

}  // namespace zelvanor
