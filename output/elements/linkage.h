#pragma once

#include "output/elements/prepared_orbit.h"

namespace zelvanor {

/// Reports, in the Minor Planet Center's format for identifications, that the observations of several
/// designations belong to one orbit ("linkage.json") or to an Earth satellite ("artsat.json"). Writes nothing
/// for any other object of a single designation, nor for fifty or more.
void write_linkage_document(const PreparedOrbit& prepared);

}  // namespace zelvanor
