#pragma once
/// The observer and the orbits at one step of an ephemeris. Vectors are ecliptic J2000, in AU and AU/day.

#include <vector>

#include "lib/frames/angles.h"
#include "lib/orbits/state_vector.h"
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

struct EphemerisStep {
    int index = -1;  ///< counted from 0
    StepTime time;
    std::vector<OrbitVector> orbits;  ///< geometric, at `time`
    std::vector<ObjectView> views;    ///< one for each orbit
    StationRecord station;
    StateVector observer;  ///< heliocentric
    Vec3 body_center;      ///< of the body that carries the observer; heliocentric
    int hit_body = 0;      ///< after `EphemerisStatus::kObjectHitBody`: the Sun, a planet or the Moon

    const ObjectView& nominal() const { return views.front(); }
};

/// The orbits at their epoch, ready for `take_next_step`.
EphemerisStep before_first_step(const EphemerisPlan& plan);

/// Moves on by one step. After a failure only `index` and `time` are those of the new step.
EphemerisStatus take_next_step(const EphemerisPlan& plan, EphemerisStep& step);

/// The right ascension, in [0, 2 pi), and declination of an ecliptic J2000 vector.
RaDec ra_dec_of_ecliptic_vector(const Vec3& vector);

}  // namespace zelvanor
