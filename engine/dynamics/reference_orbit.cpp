#include "engine/dynamics/reference_orbit.h"

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/point_mass.h"

namespace zelvanor {

ElementsRecord reference_orbit_about_body(double jd, const StateVector& state, int ref_planet) {
    const StateVector relative = state - get_body_position_velocity(jd, ref_planet);
    ElementsRecord elements = osculating_elements(relative, jd, kSolarGm * system_mass_ratio(ref_planet));
    elements.central_obj = ref_planet;
    return elements;
}

ReferenceMotion two_body_reference_state(const ElementsRecord& reference, long double jd) {
    if (reference.central_obj < kSun)
        return {};
    const auto rounded_jd = static_cast<double>(jd);
    const StateVector relative = elements_to_state_at_time(reference, rounded_jd);
    ReferenceMotion motion{
        to_extended(relative) + to_extended(get_body_position_velocity(rounded_jd, reference.central_obj)),
        to_extended(-reference.gm * inverse_square(relative.position))};

    // A JD in a double is good to 20 microseconds, in which an orbit moves by most of a metre.
    const long double lag = jd - rounded_jd;
    motion.state.position += lag * motion.state.velocity;
    motion.state.velocity += lag * motion.acceleration;
    return motion;
}

}  // namespace zelvanor
