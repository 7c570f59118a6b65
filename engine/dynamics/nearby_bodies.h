#pragma once
/// Which body an object is near, and its state relative to a body. States are heliocentric, ecliptic
/// J2000, and times are JDs in TT. Body 3 is the Earth itself and body 10 the Moon.

#include "engine/dynamics/orbit_model.h"
#include "lib/bodies/body_state.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// The planet (1 to 9) whose neighbourhood holds the position, or 0. A cheap screen that reads no
/// ephemeris; the neighbourhoods reach from 0.1 AU (Mercury) to 3 AU (Neptune).
int nearby_planet_test(double centuries, const Vec3& position);

/// The planets that the automatic choice has met since this was last reset (by every least-squares fit).
inline PerturberMask encountered_planets = 0;

/// The automatic choice of perturbers for a position. Updates `perturber_mask` when its automatic bit is
/// on, adds `base_perturber_mask` to it in any case, and returns the nearby planet or 0.
int set_perturber_flags(const Vec3& position, double jd);

/// The same for each step of an integration, which needs no answer: the screen, which reads a planet
/// series, is skipped while the automatic bit is off and it could find no planet that is not met already.
void update_perturber_flags(const Vec3& position, double jd);

/// The orbit with the state of body 0 to 10 subtracted; the extra parameters are kept.
OrbitVector state_relative_to_ref_planet(double jd, const OrbitVector& orbit, int ref_planet);

/// The state relative to any body that an observer can stand on, `kBarycentricCenter` included.
StateVector state_relative_to_body(double jd, const StateVector& state, int body);

struct CenteredState {
    int body = kSun;
    StateVector state;  ///< relative to `body`
};

/// The Sun, planet or Moon that governs the motion: the one with the greatest mass / distance^2.5.
CenteredState dominant_body(double jd, const StateVector& state);

/// The body that elements are referred to: `element_center`, or the dominant one while that is automatic.
CenteredState about_element_center(double jd, const StateVector& state);

}  // namespace zelvanor
