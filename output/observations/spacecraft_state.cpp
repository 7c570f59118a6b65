/*
 * Recovers from a record the centre, position and velocity of an observing spacecraft, turning the
 * ecliptic vectors into equatorial ones.
 */
#include "output/observations/spacecraft_state.h"

#include "lib/frames/ecliptic.h"
#include "obs/formats/satellite_offset.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {

std::optional<SpacecraftState> spacecraft_state_of(const ObservationRecord& obs) {
    if (obs.note2 != 'S' || obs.second_line.empty())
        return std::nullopt;
    SpacecraftState state;
    // A zero leaves the centre at its default, the Earth.
    if (obs.offset_center != 0)
        state.center = obs.offset_center;
    state.position = ecliptic_to_equatorial_j2000(parse_satellite_offset_line(obs.second_line).offset);
    if ((obs.flags & OBS_SIGMAS_AS_GIVEN) == 0) {
        // A copy takes the new location, so the record itself stays as it is.
        ObservationRecord at_center = obs;
        set_obs_location(at_center);
        state.velocity = ecliptic_to_equatorial_j2000(obs.obs_vel - at_center.obs_vel);
    }
    return state;
}

}  // namespace zelvanor
