#pragma once
/// The times at which an object passes nearest to the centre of a body.

#include <array>
#include <optional>
#include <string>

#include "lib/orbits/minimizer.h"
#include "output/ephemeris/ephemeris_step.h"

namespace zelvanor {

struct CloseApproach {
    double jd = 0;        ///< TT
    double distance = 0;  ///< AU
};

/// The JD (TT) and the squared distance from the observer's body at the last three steps, the latest last.
using RecentDistances = std::array<FunctionSample, 3>;

/// Takes in a step. When the distance was least at the step before, finds the minimum and returns the line
/// that reports it, if it is within half an AU; else an empty text. Nothing when an integration fails.
std::optional<std::string> search_close_approach(RecentDistances& recent, const EphemerisStep& step);

/// The approach to body 0 to 10 that is nearest in time to `epoch` (JD, TT), the epoch of the orbit, to a
/// second. Nothing when an integration fails or the search does not settle.
std::optional<CloseApproach> close_approach_time(const OrbitVector& orbit, double epoch, int planet);

}  // namespace zelvanor
