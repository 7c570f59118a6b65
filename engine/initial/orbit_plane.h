#pragma once
/// An exploratory fit for the curious user; it yields a report and no orbit.

#include <span>

#include "obs/observation.h"

namespace zelvanor {

/// Takes the plane through the Sun and the ends of the included arc at r1 and r2 AU, fits a conic to the
/// points where the lines of sight pierce it, and writes both to "gauss.out". Returns 0, -1 when the file
/// cannot be written, or -2 for an arc of fewer than three observations.
int fit_orbit_plane_debug(std::span<ObservationRecord> observations, double r1, double r2);

}  // namespace zelvanor
