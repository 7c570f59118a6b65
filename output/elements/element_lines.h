#pragma once

#include <string>

#include "output/elements/prepared_orbit.h"

namespace zelvanor {

/// Whom the elements are credited to: the setting REFERENCE, or else the program.
std::string elements_reference();

/// The element block as it stands in the elements file, with its line ends: worked in are the sigmas, the
/// constraint, the extra parameters, the small MOIDs, the uncertainty parameter, the reference and the frame.
std::string format_element_lines(const PreparedOrbit& prepared);

}  // namespace zelvanor
