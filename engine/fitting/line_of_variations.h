#pragma once
/// Sliding an orbit along the direction in which its last fit is weakest.

#include <span>

#include "lib/frames/vector3.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// The observer-object vector of one observation as a linear function of the shift along the line. Both
/// vectors are sky components (`sky_plane_components`) whose first two are divided by the sigma in radians.
struct LovOffset {
    Vec3 base{0, 0, 1};
    Vec3 delta;
};

/// Chi-square at a shift of `x`, but with each term levelling off at 4 outside one sigma, so that
/// observations far away still pull without drowning the others.
double box_distance_score(std::span<const LovOffset> offsets, double x);

/// Moves `orbit` along `direction` (a one-sigma eigenvector) to the best of IMPROVE_ALONG_LOV_DIVS samples,
/// sets the residuals of the included arc, and returns the shift in units of `direction`. The observations
/// must carry the computed positions of `orbit`.
double lov_improvement_step(OrbitVector& orbit, double epoch, const OrbitVector& direction,
                            std::span<ObservationRecord> observations);

/// The y with erf(y) = x, for x in (-1, 1).
double inverse_erf(double x);

/// The abscissa of the vertex of the parabola through three points.
double parabola_vertex(std::span<const double, 3> x, std::span<const double, 3> y);

}  // namespace zelvanor
