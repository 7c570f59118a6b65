#pragma once
/// The least-squares fit that a first orbit gets before the user sees it.

#include <span>

#include "engine/initial/object_loader.h"
#include "obs/observation.h"

namespace zelvanor {

/// Moves the orbit to the middle of the arc and fits it, with outliers filtered in between, for a quarter of
/// a second and for the runs that the options add. A fit that makes the score worse is undone, and a parabola
/// is tried in its place. An orbit that was given, rather than found, first has its arc extended.
void improve_first_orbit(std::span<ObservationRecord> observations, FirstOrbit& first, OrbitSource source);

}  // namespace zelvanor
