/*
 * Turns the extra parameters of an orbit into an acceleration along axes that the state itself
 * defines. The globals `force_model` and `n_orbit_params` decide which parameters exist and which
 * distance law scales them, so both must be set, and agree, before a call.
 */
#include "engine/dynamics/non_gravitational.h"

#include "engine/dynamics/dynamics_settings.h"
#include "engine/dynamics/orbit_model.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

enum ExtraParamIndex { kA1, kA2, kA3, kDelay };

bool has_param(ExtraParamIndex index) {
    return kStateParams + index < n_orbit_params;
}

/// A1, A2 and A3.
Vec3 radial_transverse_normal(const ExtraParams& extra) {
    // This model stores a single value, so slot 0 holds A2 here and not A1.
    if (force_model == kYarkovskyA2)
        return {0, extra[0], 0};
    return {extra[kA1], extra[kA2], has_param(kA3) ? extra[kA3] : 0};
}

/// The distance from the Sun that the activity answers to.
double delayed_distance(double jd, const StateVector& state, double delay) {
    if (delay == 0)
        return vec3_length(state.position);
    // Two-body motion carries the object back by the delay: with DT = 20 the distance is that of
    // 20 days ago, and a negative DT looks ahead.
    return vec3_length(elements_to_position_at_time(osculating_elements(state, jd, kSolarGm), jd - delay));
}

}  // namespace

double comet_g_function(double r) {
    return dynamics_settings().comet_law(r);
}

double nongrav_g_of_r(double r) {
    if (r == 0)
        return 0;
    return is_inverse_square_force_model() ? 1 / square(r) : comet_g_function(r);
}

bool has_non_gravitational_terms() {
    // A single extra parameter fails this test, which keeps radiation pressure out; an impulse has
    // four and is ruled out by its code.
    const bool two_to_four_terms = has_param(kA2) && n_orbit_params <= kStateParams + kDelay + 1;
    return force_model == kYarkovskyA2 || (two_to_four_terms && force_model != kImpulse);
}

Vec3 non_gravitational_acceleration(double jd, const StateVector& state, const ExtraParams& extra) {
    const Vec3 radial = unit_vector(state.position);
    const Vec3 transverse = unit_vector(state.velocity - radial * vec3_dot(radial, state.velocity));
    const Vec3 normal = vec3_cross(radial, transverse);
    const Vec3 a = radial_transverse_normal(extra);
    const double g = nongrav_g_of_r(delayed_distance(jd, state, has_param(kDelay) ? extra[kDelay] : 0));
    return g * (a.x * radial + a.y * transverse + a.z * normal);
}

}  // namespace zelvanor
