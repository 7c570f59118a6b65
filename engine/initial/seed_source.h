#pragma once
/// A supply of different seed orbits for one set of observations, so that a search can survive a bad one.

#include <optional>
#include <span>
#include <vector>

#include "engine/initial/search_cycles.h"
#include "obs/observation.h"

namespace zelvanor {

/// What kind of object a seed takes the observations to be of.
struct Hypothesis {
    int host = 0;             ///< the Sun, or the planet that it is a satellite of
    bool is_unbound = false;  ///< it may come from interstellar space
};

/// Takes seeds first from stretches that no earlier seed has touched, then from shorter ones anywhere.
class SeedSource {
public:
    /// The sample must outlive the source.
    SeedSource(std::span<const ObservationRecord> sample, Hypothesis hypothesis);

    /// Nothing once the observations yield no more.
    std::optional<SeedOrbit> next();

private:
    std::optional<SeedOrbit> search_untouched();

    std::span<const ObservationRecord> sample_;
    Hypothesis hypothesis_;
    std::vector<ObservationRecord> untouched_;
    double longest_span_;      ///< days that a seed may cover
    double longest_seed_ = 0;  ///< days, among the seeds since the sample was last untouched
};

}  // namespace zelvanor
