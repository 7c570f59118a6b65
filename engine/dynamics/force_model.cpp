#include "engine/dynamics/force_model.h"

#include <algorithm>

#include "engine/dynamics/air_drag.h"
#include "engine/dynamics/asteroid_perturbers.h"
#include "engine/dynamics/dynamics_settings.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/non_gravitational.h"
#include "engine/dynamics/oblateness.h"
#include "engine/dynamics/perturbers.h"
#include "engine/dynamics/point_mass.h"
#include "engine/dynamics/point_mass_scales.h"
#include "lib/bodies/eclipse.h"
#include "lib/bodies/planet_cache.h"
#include "lib/frames/body_figure.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// All distances are in AU.
constexpr double kNearFieldReach = 0.05;  ///< beyond it every body is a point
constexpr double kExactTimeReach = 0.005;
constexpr double kAsteroidZoneStart = 1;
constexpr double kAsteroidZoneEnd = 11.5;

/// From Mercury to Pluto.
constexpr double kSpheresOfInfluence[] = {0.00075, 0.00412, 0.00618, 0.00386, 0.32229,
                                          0.36466, 0.34606, 0.57928, 0.02208};

/// From Mercury to Neptune.
constexpr double kSemimajorAxes[] = {0.38709927, 0.72333566, 1.00000261,  1.52371034,
                                     5.20288799, 9.53667594, 19.18916464, 30.06992276};

double solar_gravity_scale = 1;

/// One evaluation of the force model: the object, and what the terms have summed so far.
struct Evaluation {
    double jd;
    double jd_remainder;  ///< what `jd` lost in rounding: up to 20 microseconds
    StateVector object;
    const ExtraParams& extra;
    Vec3 perturbation{};
    double fade = 1;
};

/// Takes all forces smoothly to zero between 0.9 and 0.72 of a body's radius, so that an orbit through
/// the body meets no singularity.
void fade_inside(Evaluation& evaluation, int body, double distance) {
    constexpr double kZoneTop = 0.9, kZoneDepth = 0.2;
    const double top = kZoneTop * body_equatorial_radius(body) / kMetresPerAu;
    if (!(distance < top))
        return;
    const double u = std::max(1 - (1 - distance / top) / kZoneDepth, 0.);
    evaluation.fade = (3 - 2 * u) * u * u;
    body_proximity.hit_body = body;
    if (body == kSun && debug_level != 0)
        debug_log("Inside the sun: %f km\n", distance * kKmPerAu);
}

/// The mass of the planets that are switched off and orbit inside the object, which act as part of the
/// Sun. Each comes in gradually over the first 20 % beyond its orbit.
double folded_planet_mass(double r) {
    constexpr double kRamp = 0.2;
    double mass = 0;
    for (int planet = kMercury; planet <= kNeptune && r > kSemimajorAxes[planet - kMercury]; ++planet)
        if (!(perturber_mask & perturber_bit(planet)))
            mass += kMassRatios[planet] * std::min((r / kSemimajorAxes[planet - kMercury] - 1) / kRamp, 1.);
    return mass;
}

/// The Sun's GM as the object feels it.
long double effective_solar_gm(double r, double radiation_fraction) {
    const long double own_factor = 1.L + self_exclusion.self_mass_ratio - radiation_fraction;
    return kSolarGm * own_factor * solar_gravity_scale * (1.L + folded_planet_mass(r));
}

/// The Schwarzschild term of the Sun, in harmonic coordinates. Inlined, because a call takes the state
/// through memory and costs a twentieth of an integration step.
[[gnu::always_inline]] inline Vec3 relativity(const StateVector& object, double r) {
    const Vec3 &position = object.position, &velocity = object.velocity;
    const double inverse_r = 1 / r;
    const double scale = relativity_factor * (kSolarGm / square(kSpeedOfLight)) * cube(inverse_r);
    return scale * ((4 * kSolarGm * inverse_r - plain_dot(velocity, velocity)) * position +
                    4 * plain_dot(position, velocity) * velocity);
}

double sunlit_fraction(const Evaluation& evaluation) {
    const Vec3 earth = get_cached_planet_position(kHeliocentricEarth, evaluation.jd);
    return visible_sun_fraction(earth, evaluation.object.position, kEarthRadiusAu);
}

/// The satellites of the giants keep pace with their planets well enough for this purpose.
Vec3 velocity_of_body(int body, double jd) {
    const int mover = body <= kMoon ? body : body <= kCallisto ? kJupiter : kSaturn;
    return get_body_position_velocity(jd, mover).velocity;
}

bool feels_air_drag(int body, double distance) {
    return body == kEarth && distance < kAirDragReach && n_orbit_params == kStateParams + 1 &&
           dynamics_settings().drag;
}

/// The pull of a body whose size matters. `offset` leads from the body to the object.
Vec3 near_field(Evaluation& evaluation, const Perturber& perturber, Vec3 offset) {
    const double jd = evaluation.jd;
    // The Earth moves half a metre in the rounding error of a JD. To a close satellite that is noise
    // enough to defeat the step control.
    if (plain_dot(offset, offset) < square(kExactTimeReach))
        offset -= evaluation.jd_remainder * velocity_of_body(perturber.body, jd);

    const double distance = vec3_length(offset);
    fade_inside(evaluation, perturber.body, distance);
    if (evaluation.fade == 0 || distance == 0)
        return {};
    Vec3 acceleration = -kSolarGm * perturber.mass_ratio * inverse_square(offset);
    if (j2_multiplier == 0 || !has_oblateness(perturber.body))
        return acceleration;
    acceleration += j2_multiplier * oblateness_acceleration(perturber.body, perturber.mass_ratio, jd, offset);
    if (feels_air_drag(perturber.body, distance)) {
        const StateVector geocentric{offset, evaluation.object.velocity - velocity_of_body(kEarth, jd)};
        acceleration +=
            air_drag(jd, geocentric, evaluation.extra[0] * kSolarGm / kRadiationAccelerationAt1Au);
    }
    return acceleration;
}

void point_mass_scales(const Vec3& object, const PerturberList& perturbers, PointMassScales& scales) {
    static const bool takes_fours = __builtin_cpu_supports("avx");
    (takes_fours ? point_mass_scales_in_fours : point_mass_scales_in_pairs)(object, perturbers, scales);
}

/// The direct terms, and the indirect ones that take off the bodies' pull on the Sun.
Vec3 heliocentric_attraction(Evaluation& evaluation, const PerturberList& perturbers) {
    PointMassScales scales;
    point_mass_scales(evaluation.object.position, perturbers, scales);
    Vec3 sum;
    const double* scale = scales.data();
    for (const Perturber& perturber : perturbers) {
        const double gm = kSolarGm * perturber.mass_ratio;
        const Vec3 offset = evaluation.object.position - perturber.position;
        const Vec3 indirect = perturber.position * scale[1];
        if (plain_dot(offset, offset) < square(kNearFieldReach))
            sum += near_field(evaluation, perturber, offset) - gm * indirect;
        else
            sum -= gm * (offset * scale[0] + indirect);
        scale += 2;
    }
    return sum;
}

/// The heliocentric acceleration of a planet or the Moon under the same point masses. Jupiter and Saturn
/// stand for the barycentres of their systems, which their own satellites cannot move.
Vec3 acceleration_of_center(int center, double jd, const PerturberList& perturbers) {
    const StateVector state = get_body_position_velocity(jd, center);
    const PerturberMask own_system = perturber_bit(center) | satellite_perturbers(center);
    Vec3 sum = -inverse_square(state.position);
    for (const Perturber& perturber : perturbers) {
        sum -= perturber.mass_ratio * inverse_square(perturber.position);
        if (!(own_system & perturber_bit(perturber.body)))
            sum += perturber.mass_ratio * inverse_square(perturber.position - state.position);
    }
    return kSolarGm * sum + relativity(state, vec3_length(state.position));
}

void find_sphere_of_influence(const Vec3& object, const PerturberList& perturbers) {
    for (const Perturber& perturber : perturbers) {
        const double distance = vec3_distance(object, perturber.position);
        if (perturber.body <= kPluto && distance < kSpheresOfInfluence[perturber.body - kMercury]) {
            body_proximity.influence_body = perturber.body;
            body_proximity.influence_distance = distance;
        }
    }
}

void add_planets_and_satellites(Evaluation& evaluation, int center) {
    const PerturberMask mask = perturber_mask | (center > kSun ? planet_with_moon(center) : 0);
    const PerturberList perturbers = active_perturbers(mask, evaluation.jd, evaluation.object.position);
    evaluation.perturbation += heliocentric_attraction(evaluation, perturbers);
    if (center > kSun)
        evaluation.perturbation -= acceleration_of_center(center, evaluation.jd, perturbers);
    if (center != kNoBody)
        find_sphere_of_influence(evaluation.object.position, perturbers);
}

}  // namespace

Vec3L force_model_acceleration(long double jd, const ExtendedState& state, const ExtraParams& extra,
                               int center) {
    const auto rounded_jd = static_cast<double>(jd);
    Evaluation evaluation{rounded_jd, static_cast<double>(jd - rounded_jd), to_double(state), extra};
    const StateVector& object = evaluation.object;
    const long double exact_r = vec3_length(state.position);
    const auto r = static_cast<double>(exact_r);

    body_proximity = {};
    if (r < kNearFieldReach)
        fade_inside(evaluation, kSun, r);
    if (evaluation.fade == 0)
        return {};

    if (perturber_mask != 0)
        evaluation.perturbation += relativity(object, r);
    if ((perturber_mask & kAsteroidPerturberBit) && r > kAsteroidZoneStart && r < kAsteroidZoneEnd)
        evaluation.perturbation += asteroid_perturbations(rounded_jd, object.position);
    if (has_non_gravitational_terms())
        evaluation.perturbation +=
            sunlit_fraction(evaluation) * non_gravitational_acceleration(rounded_jd, object, extra);
    if ((perturber_mask & kPlanetsAndMoon) || center != kNoBody)
        add_planets_and_satellites(evaluation, center);

    const double radiation = force_model == kRadiationPressure ? extra[0] * sunlit_fraction(evaluation) : 0;
    const Vec3L solar_gravity = state.position * (-effective_solar_gm(r, radiation) / cube(exact_r));
    return (solar_gravity + to_extended(evaluation.perturbation)) * evaluation.fade;
}

OrbitVector force_model_derivatives_double(double jd, const OrbitVector& orbit, int center) {
    const ExtendedOrbit extended = to_extended(orbit);
    return make_orbit_vector(to_double(force_model_derivatives(jd, extended.state, extended.extra, center)));
}

void set_srp_scale_from_text(std::string_view text) {
    constexpr std::string_view kKey = "A=";
    const size_t start = text.find(kKey);
    const bool applies = start != text.npos && (force_model == kGravityOnly || force_model == kImpulse);
    const double area_to_mass = applies ? text_to_double(slice(text, start + kKey.size())) : 0;
    solar_gravity_scale = 1 - area_to_mass * kRadiationAccelerationAt1Au / kSolarGm;
}

}  // namespace zelvanor
