#include "engine/dynamics/reference_orbit.h"

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/point_mass.h"

namespace zelvanor {
namespace {

/// Counts time from the epoch, because a JD in a double is only good to 20 microseconds, in which an orbit
/// moves by most of a metre.
StateVector state_after(ElementsRecord elements, double days) {
    const bool is_parabola = elements.ecc == 1;
    elements.perih_time =
        is_parabola ? elements.perih_time - elements.epoch : -elements.mean_anomaly * elements.t0;
    return elements_to_state_at_time(elements, days);
}

}  // namespace

ElementsRecord reference_orbit_about_body(double jd, const StateVector& state, int ref_planet) {
    const StateVector relative = state - get_body_position_velocity(jd, ref_planet);
    ElementsRecord elements = osculating_elements(relative, jd, kSolarGm * system_mass_ratio(ref_planet));
    elements.central_obj = ref_planet;
    return elements;
}

ReferenceMotion two_body_reference_state(const ElementsRecord& reference, long double jd) {
    if (reference.central_obj < kSun)
        return {};
    const StateVector relative = state_after(reference, static_cast<double>(jd - reference.epoch));
    const auto rounded_jd = static_cast<double>(jd);
    ExtendedState body = to_extended(get_body_position_velocity(rounded_jd, reference.central_obj));
    body.position += (jd - rounded_jd) * body.velocity;
    return {body + to_extended(relative), to_extended(-reference.gm * inverse_square(relative.position))};
}

}  // namespace zelvanor
