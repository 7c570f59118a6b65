#pragma once

#include "obs/stations/observer_position.h"

namespace zelvanor {

/// State at `jd` (TT) of a point that "rovers.txt" defines between two bodies. Points come in
/// groups of five, like the Lagrange points: three on the line through the bodies, then the ones
/// 60 degrees ahead of and behind the second body. An undefined point has status -1.
ObserverState two_body_point_posn(int point_number, double jd);

}  // namespace zelvanor
