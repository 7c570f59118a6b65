#pragma once

#include <optional>

#include "lib/orbits/elements.h"

namespace zelvanor {

/// `approx_planet_elements` knows bodies 1 to this number.
inline constexpr int kApproxElementsBodyCount = 15;

/// Approximate heliocentric elements, ecliptic J2000, at `centuries` (Julian, from J2000); made
/// for 1800 to 2050. Bodies 1-9 are Mercury to Pluto (3 is the Earth-Moon barycentre). Bodies
/// 10-15 are Ceres, Pallas, Vesta, Amphitrite, Psyche and Eunomia, whose elements give the orbit
/// but not the place on it. Any other number gives nothing.
std::optional<ElementsRecord> approx_planet_elements(int body, double centuries);

}  // namespace zelvanor
