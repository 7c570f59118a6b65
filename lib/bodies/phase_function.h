#pragma once
/// The IAU H-G system (Bowell et al. 1989, in Asteroids II). The phase angle is in radians, from 0 to pi,
/// and `slope` is the parameter G.

namespace zelvanor {

/// An asteroid's light at a phase angle relative to that at opposition.
double hg_phase_function(double phase_angle, double slope);

/// The same as the magnitudes by which it is fainter.
double hg_phase_magnitude(double phase_angle, double slope);

}  // namespace zelvanor
