// Which stored-orbit tables an orbit goes into. They hold it in the frame in which they are read back,
// whatever frame the user has chosen for the elements.
#pragma once

#include "output/elements/prepared_orbit.h"
#include "output/elements/write_elements.h"

namespace zelvanor {

/// "sof.txt" ("cmt_sof.txt" with two or more extra parameters) gets the orbit, and "sofv.txt" the orbit one
/// sigma along the line of variations.
void update_running_tables(const PreparedOrbit& prepared);

/// Keeps the orbit in "orbits.sof" and its force model in the hints file, for later runs to start from. Only
/// an orbit with a covariance is kept.
SaveOutcome save_orbit_for_reuse(const PreparedOrbit& prepared);

}  // namespace zelvanor
