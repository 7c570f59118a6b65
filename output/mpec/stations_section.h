#pragma once
/// The stations of a pseudo-MPEC. "obslinks.htm", "ObsCodesF.html" and "observer.txt" each explain their
/// layout; what they hold is markup and goes onto the page as it stands.

#include <set>
#include <span>
#include <string>

namespace zelvanor {

/// The station data of the residual file, with links for stations, their places and their observers.
std::string stations_section(std::span<const std::string> residual_lines,
                             const std::set<std::string>& codes_to_omit);

}  // namespace zelvanor
