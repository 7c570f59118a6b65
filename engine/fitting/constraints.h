#pragma once
/// Holding an orbit to given values. A constraint text is a list of key=value items separated by commas:
///
///   e  eccentricity (0 holds the orbit circular)     q, Q, a  perihelion, aphelion, semimajor axis (AU)
///   P  period (years; or with d, h or m)             n        mean motion (degrees a day)
///   i, O, o  inclination, node, perihelion (degrees) Tp or T  date of perihelion
///   b, l  longitude and latitude of the perihelion   A1, A2, A3  non-gravitational parameters
///   A  area-to-mass ratio (m^2/kg)                   G, K     set the slopes of the magnitude laws
///
/// A value that ends in "k" or "km" is in kilometres. Other one-letter keys are skipped; anything else
/// ends the list.

#include <string_view>
#include <vector>

#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// How far an orbit, relative to `center` (see `body_gm`) at `epoch`, is from meeting the constraints.
/// The residuals are scaled to serve as observations of weight 1 with a very small sigma; their number
/// depends only on the text and the force model. A value that no orbit can have, such as q=0, gives one
/// that is not finite.
std::vector<double> evaluate_orbit_constraints(const OrbitVector& relative_orbit, int center,
                                               std::string_view constraints, double epoch);

}  // namespace zelvanor
