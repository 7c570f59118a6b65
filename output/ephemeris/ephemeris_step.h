#pragma once
/// The observer and the orbits at one step of an ephemeris. Vectors are ecliptic J2000, in AU and AU/day.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/dynamics/propagation.h"
#include "lib/frames/angles.h"
#include "lib/orbits/state_vector.h"
#include "output/elements/impact.h"
#include "output/ephemeris/ephemeris_plan.h"

namespace zelvanor {

/// One orbit as the observer has it: astrometric for observables, geometric for the other types.
struct ObjectView {
    StateVector heliocentric;
    StateVector topocentric;
    RaDec direction;             ///< on the J2000 equator, the right ascension in [0, 2 pi)
    double delta = 0;            ///< distance from the observer
    double radial_velocity = 0;  ///< positive when receding
};

/// Where the nominal orbit passed below the surface of a body on its way to a step.
struct SurfaceMeeting {
    int body = 0;  ///< from the Sun (0) to the Moon (10)
    /// A launch when the integration ran back in time to the surface.
    CrossingKind kind = CrossingKind::kImpact;
    StepTime time;  ///< of the crossing
};

/// "Sun", "Mercury" to "Pluto", and "Moon".
std::string_view body_name(int body);

struct EphemerisStep {
    int index = -1;  ///< counted from 0
    StepTime time;
    std::vector<OrbitVector> orbits;  ///< geometric, at `time`
    std::vector<ObjectView> views;    ///< one for each orbit
    StationRecord station;
    StateVector observer;    ///< heliocentric
    Vec3 body_center;        ///< of the body that carries the observer; heliocentric
    SurfaceMeeting meeting;  ///< after `EphemerisStatus::kObjectHitBody`
    /// Where the path of the nominal orbit is known, from which the watch of surfaces follows it.
    std::optional<OrbitAt> known_path;

    const ObjectView& nominal() const { return views.front(); }
};

/// The orbits at their epoch, ready for `take_next_step`.
EphemerisStep before_first_step(const EphemerisPlan& plan);

/// Moves on by one step. After a failure only `index` and `time` are those of the new step. The ephemeris
/// ends where the nominal orbit meets a body, on the way from its epoch to the first step too; but a search
/// for close approaches goes on through it.
EphemerisStatus take_next_step(const EphemerisPlan& plan, EphemerisStep& step);

/// The right ascension, in [0, 2 pi), and declination of an ecliptic J2000 vector.
RaDec ra_dec_of_ecliptic_vector(const Vec3& vector);

}  // namespace zelvanor
