#pragma once
/// The pull of the large asteroids. A coarse table of their positions ("bc405pre.dat", filled as it is
/// needed and kept between runs) picks those that are near enough to matter.

#include "lib/frames/vector3.h"

namespace zelvanor {

/// The heliocentric acceleration (AU/day^2) that the asteroids give an object at a heliocentric position
/// (ecliptic J2000) and a JD in TT. When their files cannot be used the user is told once, and the
/// result is zero for the rest of the run.
Vec3 asteroid_perturbations(double jd, const Vec3& position);

/// Closes the table and the asteroid ephemeris; the next use opens them again.
void release_asteroid_perturbers();

}  // namespace zelvanor
