#pragma once
/// The acceleration of the object: the Sun with relativity, the planets and their large satellites, the
/// large asteroids, the planets' figures, air drag, and the non-gravitational terms of `force_model`.

#include <string_view>

#include "engine/dynamics/extended_state.h"
#include "engine/dynamics/orbit_model.h"

namespace zelvanor {

/// Scales the figures of the planets; 0 switches them off, and air drag with them.
inline double j2_multiplier = 1;
/// Scales the relativistic term of the Sun.
inline double relativity_factor = 1;

/// What the latest evaluation of the force model found the object close to.
struct BodyProximity {
    int hit_body = kNoBody;  ///< the object is within 0.9 of this body's radius; 0 is the Sun
    /// The planet whose sphere of influence holds the object; looked for only when there is a centre.
    int influence_body = kSun;
    double influence_distance = 0;  ///< AU; 0 outside every planet's sphere
};
inline BodyProximity body_proximity;

/// The acceleration of an object with a heliocentric state (ecliptic J2000) at a JD in TT, in AU/day^2.
/// With a `center` from 1 to 10 it is relative to that body. Inside a body all forces fade out. Updates
/// `body_proximity`.
Vec3L force_model_acceleration(long double jd, const ExtendedState& state, const ExtraParams& extra,
                               int center = kNoBody);

/// The derivative of the state: its `position` is the velocity and its `velocity` the acceleration.
inline ExtendedState force_model_derivatives(long double jd, const ExtendedState& state,
                                             const ExtraParams& extra, int center = kNoBody) {
    return {state.velocity, force_model_acceleration(jd, state, extra, center)};
}

/// The same for an orbit vector: `velocity_of` the result is the acceleration, and the extra parameters
/// have a derivative of 0.
OrbitVector force_model_derivatives_double(double jd, const OrbitVector& orbit, int center = kNoBody);

/// Weakens the Sun's pull by the radiation pressure on the area-to-mass ratio (m^2/kg) that follows "A="
/// in the text, if the force model has no such term of its own. Any other text restores the full pull.
void set_srp_scale_from_text(std::string_view text = {});

}  // namespace zelvanor
