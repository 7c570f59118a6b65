#pragma once

#include "output/elements/prepared_orbit.h"

namespace zelvanor {

/// Writes "elements.json", with the residuals of every observation, and "elem_short.json", without them,
/// unless they are switched off (configured_output.h). A value that is not finite is written as null.
///
/// The layout of the lines is part of the format: "combined.json" is spliced in at the first line of six
/// blanks and a closing brace after the line that opens "observations".
void write_json_elements(const PreparedOrbit& prepared);

}  // namespace zelvanor
