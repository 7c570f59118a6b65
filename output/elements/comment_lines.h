// What follows the element block in the elements file. Nearly all of it is '#' comments, in groups that the
// setting COMMENT_SHUTOFF can leave out.
#pragma once

#include <string>

#include "output/elements/prepared_orbit.h"

namespace zelvanor {

/// Two-line elements of an Earth satellite and, unless the format is compact, state vectors, MOIDs,
/// oppositions and the GEO score.
std::string format_state_comments(const PreparedOrbit& prepared);

/// The rest of the file. Unless the format is compact: when and how the orbit was computed, what follows
/// from it, and the "$" values for the pseudo-MPEC page. Always: an impact or launch, and PLANET_STATES.
std::string format_closing_comments(const PreparedOrbit& prepared);

/// " <UTC> lat <degrees> lon <degrees east>" for the end of a one-line record; empty without an impact or
/// launch.
std::string format_crossing_suffix(const PreparedOrbit& prepared);

}  // namespace zelvanor
