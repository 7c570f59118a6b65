#pragma once

#include <string>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "output/elements/sigma_texts.h"

namespace zelvanor {

/// The extra parameters of the current force model, with their sigmas where `sigmas` has them, packed into
/// lines that each start with a line feed. Empty for gravity alone and for the area-to-mass model. A1 is
/// left out when `constraint` holds it at 0.
std::string format_nongrav_lines(const OrbitVector& orbit, std::string_view constraint,
                                 const SigmaTexts& sigmas);

}  // namespace zelvanor
