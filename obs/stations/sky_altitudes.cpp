/*
 * Gives the altitude of the Sun and of the object, with azimuths where a horizon exists, choosing
 * the ground or the spacecraft view from the station and the second line. The observation must
 * already have its obs_posn, and for a spacecraft its vect as well.
 */
#include "obs/stations/sky_altitudes.h"

#include "lib/frames/ecliptic.h"
#include "lib/frames/horizon.h"
#include "lib/time/delta_t.h"
#include "obs/formats/satellite_offset.h"
#include "obs/stations/observatory_codes.h"

namespace zelvanor {

namespace {

SunAndObjectAltAz seen_from_spacecraft(const ObservationRecord& obs) {
    // The direction from the centre to the spacecraft serves as the zenith, so an object straight
    // outward has altitude 90 and one straight inward -90.
    const Vec3 zenith = unit_vector(parse_satellite_offset_line(obs.second_line).offset);
    const auto toward = [&zenith](const Vec3& direction) {
        return SkyDirection{kNoAzimuth, asin_clamped(vec3_dot(zenith, direction)) * kDegreesPerRadian};
    };
    return {toward(-unit_vector(obs.obs_posn)), toward(obs.vect)};
}

SunAndObjectAltAz seen_from_ground(const ObservationRecord& obs, const StationRecord& station) {
    const double jd_ut = obs.jd - delta_t_seconds(obs.jd) / kSecondsPerDay;
    const auto toward = [&](RaDec direction) {
        const HorizonPosition place =
            ra_dec_to_alt_az_precessed(direction, {station.lon, station.lat}, jd_ut);
        // The horizon routine counts from south, so 90 degrees there, due west, becomes 270.
        return SkyDirection{place.azimuth_from_south * kDegreesPerRadian + 180,
                            place.altitude * kDegreesPerRadian};
    };
    // The observer's position is heliocentric, so its negative points to the Sun. Radar measures
    // no direction, hence the computed one.
    return {toward(xyz_to_ra_dec(ecliptic_to_equatorial_j2000(-obs.obs_posn))),
            toward(is_radar(obs) ? RaDec{obs.computed_ra, obs.computed_dec} : RaDec{obs.ra, obs.dec})};
}

}  // namespace

std::optional<SunAndObjectAltAz> sun_and_object_alt_az(const ObservationRecord& obs) {
    const StationLookup found = lookup_observer_station(obs.mpc_code);
    // The geocentre has no horizon, so it must not reach the ground view.
    const bool at_geocentre = found.station.rho_cos_phi == 0 && found.station.rho_sin_phi == 0;
    if (found.status == kStationOnEarth && !at_geocentre)
        return seen_from_ground(obs, found.station);
    if (column_char(obs.second_line, kNote2Column) == 's')
        return seen_from_spacecraft(obs);
    return std::nullopt;
}

}  // namespace zelvanor
