#pragma once

#include <string>

#include "lib/frames/vector3.h"
#include "obs/observation.h"
#include "obs/stations/station_record.h"

// Times are Julian Days in TT. Positions (AU) and velocities (AU/day) are heliocentric, ecliptic
// J2000. Parallax constants are in AU, as `lookup_observer_station` gives them.

namespace zelvanor {

/// An observer on body `kStationNameOnly` follows the element table "eph_<this name>.txt".
inline std::string observer_table_name;

struct ObserverState {
    Vec3 position{};
    Vec3 velocity{};
    int status = 0;  ///< negative for an unusable element table or an undefined two-body point
};

/// Position and velocity together, at little more than the cost of one.
ObserverState observer_state_at_jd(double jd, const StationRecord& station);

/// With both parallax constants 0 these are the centre of the body. `lon` is in radians east.
Vec3 observer_position_at_jd(double jd, int planet_no, double rho_cos_phi, double rho_sin_phi, double lon);
Vec3 observer_velocity_at_jd(double jd, int planet_no, double rho_cos_phi, double rho_sin_phi, double lon);

/// `observer_position_at_jd` for a site on the Earth.
Vec3 compute_earth_observer_loc(double jd, double rho_cos_phi, double rho_sin_phi, double lon);

/// Fills `obs_posn`, `obs_vel` and `vect` from the station code, time and direction. A spacecraft
/// is put at its `offset_center`: the caller adds the offset. An observation from an unknown
/// station, from one without a location and without a second line, or from a two-body point that is
/// not defined, is excluded and labelled.
void set_obs_location(ObservationRecord& obs);

/// Adds `days` to the time of a loaded observation and places its observer again. A spacecraft
/// keeps its offset from the centre and its velocity about it.
void shift_observation_time(ObservationRecord& obs, double days);

/// Forgets which unknown codes, and whether a missing rotation model, the user has been told of.
void release_observer_reports();

}  // namespace zelvanor
