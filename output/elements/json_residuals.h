#pragma once

#include <string>

#include "obs/observation.h"

namespace zelvanor {

/// Appends the object that describes one observation in the "residuals" array of "elements.json": what was
/// measured, its residuals and the motion. It is indented for that array and ends with its closing brace.
void append_json_residual(std::string& text, const ObservationRecord& obs);

}  // namespace zelvanor
