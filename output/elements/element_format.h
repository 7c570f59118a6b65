#pragma once

namespace zelvanor {

/// Bits of the `element_format` word, which chooses the form of the elements file.
enum ElementFormat : int {
    kElementsCompact = 0x2,            ///< leave out the groups of '#' comment lines
    kElementsWithSigmas = 0x4,         ///< sigmas in place of the P and Q vectors
    kElementsPreciseResiduals = 0x8,   ///< one more digit in the mean residual
    kElementsWeightedResiduals = 0x10  ///< the mean residual in sigmas, not arcseconds
};

}  // namespace zelvanor
