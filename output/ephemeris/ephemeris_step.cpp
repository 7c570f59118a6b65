#include "output/ephemeris/ephemeris_step.h"

#include <optional>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/light_time.h"
#include "lib/bodies/body_masses.h"
#include "lib/bodies/body_numbers.h"
#include "lib/bodies/planet_cache.h"
#include "lib/frames/body_figure.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "output/elements/impact.h"
#include "output/ephemeris/group_sites.h"

namespace zelvanor {
namespace {

/// The step's observation when the steps follow the observations.
const ObservationRecord* observation_of_step(const EphemerisPlan& plan, int index) {
    const bool follows = plan.steps.size.kind == StepKind::kObservations && index >= 0;
    return follows ? &plan.request.observations[index] : nullptr;
}

void choose_station(const EphemerisPlan& plan, EphemerisStep& step) {
    const ObservationRecord* obs = observation_of_step(plan, step.index);
    if (!plan.group.empty()) {
        step.station = best_group_site(plan.group, position_of(step.orbits.front()), step.time);
    } else if (obs && (step.index == 0 || !same_station(*obs, *observation_of_step(plan, step.index - 1)))) {
        const StationLookup found = lookup_observer_station(obs->mpc_code);
        step.station = found.status < 0 ? StationRecord() : found.station;
    }
}

/// False when the observer follows a table of elements that cannot be read.
bool place_observer(const EphemerisPlan& plan, EphemerisStep& step) {
    const ObservationRecord* obs = observation_of_step(plan, step.index);
    // Only the observation knows where a spacecraft or a roving observer was.
    const bool is_moving = obs && plan.group.empty() && (obs->note2 == 'S' || obs->note2 == 'V');
    const ObserverState observer = is_moving ? ObserverState{obs->obs_posn, obs->obs_vel}
                                             : observer_state_at_jd(step.time.tt, step.station);
    step.observer = {observer.position, observer.velocity};
    step.body_center = observer_position_at_jd(step.time.tt, step.station.planet_no, 0, 0, 0);
    return observer.status >= 0;
}

ObjectView make_view(const StateVector& heliocentric, const StateVector& observer) {
    const StateVector topocentric = heliocentric - observer;
    return {heliocentric, topocentric, ra_dec_of_ecliptic_vector(topocentric.position),
            vec3_length(topocentric.position),
            vec3_dot(unit_vector(topocentric.position), topocentric.velocity)};
}

/// The light-time correction gives a barycentric velocity, and the observer's is heliocentric.
StateVector astrometric_state(const EphemerisStep& step, const StateVector& geometric) {
    StateVector state = apply_light_time(step.time.tt, geometric, step.observer.position);
    state.velocity += get_cached_planet_velocity(kSolarSystemBarycentre, step.time.tt);
    return state;
}

void view_orbits(const EphemerisPlan& plan, EphemerisStep& step) {
    // Fake astrometry is meant to be fitted, and a fit always allows for the bending.
    const ScopedValue bending(light_bending_enabled, plan.type == EphemerisType::kFakeAstrometry ||
                                                         get_setting("DISABLE_LIGHT_BENDING").empty());
    step.views.clear();
    for (const OrbitVector& orbit : step.orbits) {
        const StateVector state = state_of(orbit);
        step.views.push_back(
            make_view(shows_observables(plan.type) ? astrometric_state(step, state) : state, step.observer));
    }
}

PreviousStep pace_of(const EphemerisStep& step) {
    if (step.views.empty())
        return {};
    const ObjectView& view = step.views.back();
    return {step.time.shown, view.delta / vec3_length(view.topocentric.velocity)};
}

/// The Sun, planet or Moon whose surface the orbit meets from one step to the next, if any. The
/// integration passes through a body as if it were not there, so the two-body orbit about the dominant body,
/// at either end, tells when the object would be deepest inside, and the integrated orbit must be inside the
/// surface then.
std::optional<int> body_hit_between(const OrbitVector& before, double from_tt, const OrbitVector& after,
                                    double to_tt) {
    const CrossingKind kind = to_tt > from_tt ? CrossingKind::kImpact : CrossingKind::kLaunch;
    const auto is_within_step = [&](double jd) {
        return jd != from_tt && (jd - from_tt) * (to_tt - jd) >= 0;
    };
    for (const auto& [jd, state] : {std::pair{from_tt, state_of(before)}, {to_tt, state_of(after)}}) {
        const CenteredState centered = dominant_body(jd, state);
        ElementsRecord elements = osculating_elements(centered.state, jd, body_gm(centered.body));
        elements.central_obj = centered.body;
        const std::optional<SurfaceCrossing> crossing = impact_or_launch_time(elements, kind);
        if (!crossing || !is_within_step(crossing->jd))
            continue;
        const double deepest_jd = is_within_step(elements.perih_time) ? elements.perih_time : to_tt;
        OrbitVector deepest = before;
        if (propagate_orbit_double(deepest, from_tt, deepest_jd) != kIntegrationDone)
            continue;
        const Vec3 from_center =
            state_relative_to_body(deepest_jd, state_of(deepest), centered.body).position;
        if (vec3_length(from_center) * kMetresPerAu < body_equatorial_radius(centered.body))
            return centered.body;
    }
    return std::nullopt;
}

EphemerisStatus finish_step(const EphemerisPlan& plan, EphemerisStep& step) {
    choose_station(plan, step);
    if (!place_observer(plan, step))
        return EphemerisStatus::kUnknownObserver;
    view_orbits(plan, step);
    return EphemerisStatus::kDone;
}

}  // namespace

EphemerisStep before_first_step(const EphemerisPlan& plan) {
    EphemerisStep step;
    step.time.tt = plan.request.epoch;
    step.orbits.assign(plan.orbits.begin(), plan.orbits.end());
    step.station = plan.observer;
    return step;
}

EphemerisStatus take_next_step(const EphemerisPlan& plan, EphemerisStep& step) {
    const double previous_tt = step.time.tt;
    ++step.index;
    step.time = step_time(plan.steps, step.index, pace_of(step));
    const OrbitVector nominal_before = step.orbits.front();
    for (OrbitVector& orbit : step.orbits)
        if (propagate_orbit_double(orbit, previous_tt, step.time.tt) != kIntegrationDone)
            return EphemerisStatus::kIntegrationFailed;
    // Past an impact the nominal orbit has nothing more to show. A search for close approaches goes on
    // through it, as the impact is the closest of them; variants go on too, as they add only a spread.
    if (plan.type == EphemerisType::kCloseApproaches)
        return finish_step(plan, step);
    if (const std::optional<int> body =
            body_hit_between(nominal_before, previous_tt, step.orbits.front(), step.time.tt)) {
        step.hit_body = *body;
        return EphemerisStatus::kObjectHitBody;
    }
    return finish_step(plan, step);
}

RaDec ra_dec_of_ecliptic_vector(const Vec3& vector) {
    const RaDec direction = xyz_to_ra_dec(ecliptic_to_equatorial_j2000(vector));
    return {angle_0_to_2pi(direction.ra), direction.dec};
}

}  // namespace zelvanor
