// How close an orbit comes to those of the planets and of the largest minor planets.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lib/orbits/elements.h"
#include "lib/orbits/planet_elements.h"

namespace zelvanor {

struct PlanetMoids {
    /// In AU, by the body numbers of `approx_planet_elements`; 0 where it was not computed.
    std::array<double, kApproxElementsBodyCount + 1> by_body{};
    /// The Barbee-style speed of an encounter with the Earth in km/s: the relative speed at the MOID, less
    /// what the Earth and the Moon account for at the epoch. Negative when they account for more, and 0
    /// when it was not computed.
    double earth_encounter_speed = 0;
    /// Texts such as "   Earth MOID: 0.0312" for the MOIDs that are small or that MOIDS asks for.
    std::vector<std::string> notes;
};

/// The MOIDs that N_MOIDS asks for, of a heliocentric orbit that is at `position` at its epoch. When the
/// elements are shown about another `center`, only that body's is computed, and there are no notes.
PlanetMoids compute_planet_moids(const ElementsRecord& heliocentric, const Vec3& position, int center);

/// The "# MOIDs:" comment lines, with their line ends.
std::string format_moid_comments(const PlanetMoids& moids);

}  // namespace zelvanor
