/*
 * Completes a record from the second line of its pair. A spacecraft offset is added to the
 * observer position that the record already has, while a roving site replaces position and
 * velocity outright; radar lines are stored as text. Lines go through keep_text because the record
 * holds mere views of them.
 */
#include "obs/loading/second_lines.h"

#include <cmath>

#include "lib/frames/body_figure.h"
#include "lib/support/bounded_text.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/plain_number.h"
#include "obs/loading/kept_texts.h"
#include "obs/stations/observer_position.h"
#include "obs/stations/rover_table.h"

namespace zelvanor {
namespace {

/// The table entry behind the record's code may lie some metres from the exact site.
ObserverState rover_state(double jd, const RoverLocation& site) {
    StationRecord station;
    station.lon = site.lon * kRadiansPerDegree;
    station.lat = site.lat * kRadiansPerDegree;
    const ParallaxConstants parallax = station_parallax_constants(station.lat, site.alt, kStationOnEarth);
    // The parallax constants count in equatorial radii, and this radius is in AU: a constant of 1
    // becomes about 4.26e-5 AU.
    const double radius = body_equatorial_radius(kStationOnEarth) / kMetresPerAu;
    station.rho_cos_phi = parallax.rho_cos_phi * radius;
    station.rho_sin_phi = parallax.rho_sin_phi * radius;
    return observer_state_at_jd(jd, station);
}

}  // namespace

SatelliteOffsetStatus attach_spacecraft_line(ObservationRecord& obs, std::string_view second_line,
                                             const Vec3& velocity) {
    const SatelliteOffset spacecraft = parse_satellite_offset_line(second_line);
    obs.second_line = keep_text(second_line);
    // Turns the digit into its number: '1' becomes 1 (km) and '2' becomes 2 (AU).
    obs.satellite_units = static_cast<std::int8_t>(column_char(second_line, kOffsetUnitsColumn) - '0');
    obs.obs_posn += spacecraft.offset;
    obs.obs_vel += velocity;
    // Without the observer's velocity the apparent motion is unknown, and so is the timing error.
    if (velocity == Vec3{})
        obs.flags |= OBS_SIGMAS_AS_GIVEN;

    // The record is kept, with the offset already added, but excluded; a status of -3 gives the
    // label "?off3".
    if (spacecraft.status != kOffsetUsable) {
        exclude_for_good(obs);
        set_obs_label(obs, format_text("?off%d", -spacecraft.status));
        debug_log("Error code %d; offending line was:\n%s\n", spacecraft.status,
                  std::string(second_line).c_str());
    }
    return spacecraft.status;
}

bool attach_roving_line(ObservationRecord& obs, std::string_view second_line) {
    const RoverLocation site{parse_number_text(column_text(second_line, kRoverLongitudeColumns)),
                             parse_number_text(column_text(second_line, kRoverLatitudeColumns)),
                             parse_number_text(column_text(second_line, kRoverAltitudeColumns))};
    // Tested before a code is assigned, so a refused site uses none up and leaves the record
    // unchanged. Longitudes of 250 and -110 both pass.
    if (std::fabs(site.lat) > 90 || std::fabs(site.lon) > 360)
        return false;
    const std::optional<std::string> code = assign_rover_code(obs.mpc_code, site);
    if (!code)
        return false;

    strlcpy(obs.mpc_code, *code);
    std::string line(second_line);
    // The stored line must name the same station as the record, whose code has just changed.
    put_columns(line, kStationColumns, *code);
    obs.second_line = keep_text(line);
    const ObserverState observer = rover_state(obs.jd, site);
    obs.obs_posn = observer.position;
    obs.obs_vel = observer.velocity;
    return true;
}

void attach_radar_lines(ObservationRecord& obs, std::string_view first_line, std::string_view second_line) {
    obs.radar_line = keep_text(first_line);
    obs.second_line = keep_text(second_line);
}

}  // namespace zelvanor
