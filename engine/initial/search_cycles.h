#pragma once
/// The search for an orbit that fits some stretch of the observations, by Gauss, Väisälä and Herget.

#include <optional>
#include <span>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// An orbit, at `first_jd`, and the stretch of observations that it fits.
struct SeedOrbit {
    OrbitVector orbit{};
    double first_jd = 0;
    double last_jd = 0;
};

/// Tries the best sub-arc of at most `longest_span` days, then ever shorter ones, until an orbit fits.
/// Nothing when the sub-arc has shrunk to one observation. The observations are usable ones. With a planet
/// as `host` only its satellites are looked for; with the Sun, any orbit.
std::optional<SeedOrbit> run_search_cycles(std::span<ObservationRecord> observations, double longest_span,
                                           int host);

}  // namespace zelvanor
