#pragma once

namespace zelvanor {

/// Magnitudes by which an asteroid of slope parameter G is fainter at `phase_angle` (radians,
/// 0 to pi) than at opposition, in the IAU H-G system (Bowell et al. 1989, Asteroids II).
double hg_phase_magnitude(double phase_angle, double slope);

}  // namespace zelvanor
