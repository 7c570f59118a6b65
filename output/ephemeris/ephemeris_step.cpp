/*
 * Carries an ephemeris from one step to the next. before_first_step sets the state up at the epoch
 * of the orbits, and take_next_step then works out the next time, integrates the orbits to it,
 * chooses the station, places the observer and derives the views. All of this lives in one
 * EphemerisStep that is changed in place, so the steps must be taken in order, and the object is
 * not fully worked out after a call that does not return kDone.
 */
#include "output/ephemeris/ephemeris_step.h"

#include <iterator>
#include <span>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/light_time.h"
#include "lib/bodies/body_numbers.h"
#include "lib/bodies/planet_cache.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/time/time_scales.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/observer_position.h"
#include "output/ephemeris/group_sites.h"

namespace zelvanor {
namespace {

/// The step's observation when the steps follow the observations.
const ObservationRecord* observation_of_step(const EphemerisPlan& plan, int index) {
    const bool follows = plan.steps.size.kind == StepKind::kObservations && index >= 0;
    return follows ? &plan.request.observations[index] : nullptr;
}

// A group is searched anew at this step's time, with the nominal orbit already carried there. For
// steps that follow observations the station is looked up only when it differs from the one
// before; otherwise step.station keeps its value.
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

// The last member is the radial velocity, positive when the object recedes: a relative position
// (2, 0, 0) with velocity (0.01, 0.02, 0) gives a distance of 2 and a radial velocity of 0.01.
ObjectView make_view(const StateVector& heliocentric, const StateVector& observer) {
    const StateVector topocentric = heliocentric - observer;
    return {heliocentric, topocentric, ra_dec_of_ecliptic_vector(topocentric.position),
            vec3_length(topocentric.position),
            vec3_dot(unit_vector(topocentric.position), topocentric.velocity)};
}

/// The light-time correction gives a barycentric velocity, and the observer's is heliocentric.
StateVector astrometric_state(const EphemerisStep& step, const StateVector& geometric) {
    StateVector state = apply_light_time(step.time.tt, geometric, step.observer.position);
    // Adding the barycentre's own velocity makes the state heliocentric again, so that make_view
    // can subtract the observer's.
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
    // Distance over relative speed is the time the object would need to cover its distance: 0.02
    // at a speed of 0.01 a day gives 2 days. step_time receives it for choosing the next time.
    return {step.time.shown, view.delta / vec3_length(view.topocentric.velocity)};
}

// The direction of integration decides the kind: a surface reached forward in time is an impact,
// one reached backward is a launch.
SurfaceMeeting meeting_of(const EphemerisPlan& plan, const SurfaceContact& contact, bool forward) {
    const auto utc = static_cast<double>(tt_to_utc_jd(contact.jd));
    return {contact.body,
            forward ? CrossingKind::kImpact : CrossingKind::kLaunch,
            {plan.steps.in_tt ? contact.jd : utc, contact.jd, utc}};
}

/// Integrates the orbits from `from_tt` to the step's time. Past an impact the nominal orbit has nothing
/// more to show. A search for close approaches goes on through it, as the impact is the closest of them;
/// variants go on too, as they add only a spread.
EphemerisStatus carry_orbits(const EphemerisPlan& plan, EphemerisStep& step, double from_tt) {
    const double to_tt = step.time.tt;
    OrbitVector& nominal = step.orbits.front();
    SurfaceWatch watch{.earth_height = plan.earth_surface_height, .origin = step.known_path};
    const int status = plan.type == EphemerisType::kCloseApproaches
                           ? propagate_orbit_double(nominal, from_tt, to_tt)
                           : propagate_orbit_double(nominal, from_tt, to_tt, watch);
    // Taken back whatever the result, so that the watch of the next leg goes on from what this one
    // left.
    step.known_path = watch.origin;
    // Tested before the status, so that a meeting is reported as one whatever the integration
    // returned. The variants are then not integrated.
    if (watch.contact) {
        step.meeting = meeting_of(plan, *watch.contact, to_tt > from_tt);
        return EphemerisStatus::kObjectHitBody;
    }
    if (status != kIntegrationDone)
        return EphemerisStatus::kIntegrationFailed;
    for (OrbitVector& variant : std::span(step.orbits).subspan(1))
        if (propagate_orbit_double(variant, from_tt, to_tt) != kIntegrationDone)
            return EphemerisStatus::kIntegrationFailed;
    return EphemerisStatus::kDone;
}

}  // namespace

EphemerisStep before_first_step(const EphemerisPlan& plan) {
    EphemerisStep step;
    step.time.tt = plan.request.epoch;
    step.orbits.assign(plan.orbits.begin(), plan.orbits.end());
    step.station = plan.observer;
    // The known path begins with the nominal orbit at the epoch, which is also where the first
    // integration starts.
    step.known_path = OrbitAt{plan.request.epoch, plan.orbits.front()};
    return step;
}

EphemerisStatus take_next_step(const EphemerisPlan& plan, EphemerisStep& step) {
    const double previous_tt = step.time.tt;
    ++step.index;
    // pace_of still sees the time and views of the step before, as the new time is assigned only
    // after it returns. That old time was saved above as the start of the integration.
    step.time = step_time(plan.steps, step.index, pace_of(step));
    if (const EphemerisStatus status = carry_orbits(plan, step, previous_tt);
        status != EphemerisStatus::kDone)
        return status;
    // The order matters: the choice from a group needs the orbits at the new time, the observer
    // needs the station, and the views need the observer.
    choose_station(plan, step);
    if (!place_observer(plan, step))
        return EphemerisStatus::kUnknownObserver;
    view_orbits(plan, step);
    return EphemerisStatus::kDone;
}

std::string_view body_name(int body) {
    constexpr std::string_view kNames[] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                           "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
    // The body number is the index, so 3 gives "Earth" and 10 "Moon"; a number outside 0 to 10
    // gets the general words.
    return body >= 0 && body < std::ssize(kNames) ? kNames[body] : "a body";
}

RaDec ra_dec_of_ecliptic_vector(const Vec3& vector) {
    const RaDec direction = xyz_to_ra_dec(ecliptic_to_equatorial_j2000(vector));
    // The right ascension is brought into the range from 0 to 2 pi, so that -0.1 becomes about
    // 6.183.
    return {angle_0_to_2pi(direction.ra), direction.dec};
}

}  // namespace zelvanor
