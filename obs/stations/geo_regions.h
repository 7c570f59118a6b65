#pragma once

#include <string>

namespace zelvanor {

/// The name, with its leading blanks, of the first rectangle of "geo_rect.txt" that holds a place (degrees
/// north and east); empty when none does.
std::string geo_region_of(double lat, double lon);

void release_geo_regions();

}  // namespace zelvanor
