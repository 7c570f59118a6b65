#pragma once

#include <string_view>

#include "output/elements/prepared_orbit.h"

namespace zelvanor {

/// Counts a variant (variant_counts.h) and, when it is a good one, adds it to the files of its run:
/// `elements_text` to "state.txt", an MPCORB line to the file that MONTE_CARLO names, and, for an orbit
/// that is open or not about the Sun, a one-line record to "virtual.txt".
void collect_variant(const PreparedOrbit& prepared, std::string_view elements_text);

}  // namespace zelvanor
