/*
 * Works out where an observer is and how it moves, by adding the offset of a surface site to the
 * state of its body's centre. A station record or a set of plain arguments becomes a Site, and
 * site_state chooses between the element table, a two-body point, and the planet cache with
 * surface_offset. For a loaded observation the station lookup comes first, then the checks that
 * exclude and label it, then the placement, so an excluded record still gets a position. Two
 * variables shared by the whole file remember which warnings the user has seen, until
 * release_observer_reports clears them.
 */
#include "obs/stations/observer_position.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "lib/bodies/body_state.h"
#include "lib/bodies/element_table.h"
#include "lib/bodies/planet_cache.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/delta_t.h"
#include "obs/formats/line_columns.h"
#include "obs/stations/observatory_codes.h"
#include "obs/stations/two_body_point.h"

namespace zelvanor {

namespace {

constexpr int kUnknownCodeText = 2002;
constexpr int kAddTheCodeText = 2003;
constexpr int kDefineTemporaryCodeText = 2004;
constexpr std::size_t kMaxReportedCodes = 10;
constexpr Columns kPlaceColumns{4, 29};

std::vector<std::string> reported_codes;
bool missing_rotation_reported = false;

struct Site {
    int body = kStationOnEarth;
    double rho_cos_phi = 0;
    double rho_sin_phi = 0;
    double lon = 0;
};

ObserverState tabulated_state(double jd) {
    const std::optional<StateVector> state = state_from_eph_file(observer_table_name, jd);
    return state ? ObserverState{state->position, state->velocity} : ObserverState{.status = -2};
}

/// The site's place and motion about the centre of its body.
StateVector surface_offset(double jd, const Site& site) {
    // The centre of a body does not move as the body turns, so the orientation work is skipped,
    // and with it the warning about a missing rotation model.
    if (site.rho_cos_phi == 0 && site.rho_sin_phi == 0)
        return {};
    // The orientation is wanted for UT while jd is in TT. With a delta T of 69 s, an Earth site
    // would otherwise be turned about 0.29 degrees too far east.
    const double jd_ut = jd - delta_t_seconds(jd) / kSecondsPerDay;
    const PlanetOrientation body = planet_orientation_matrix(site.body, 0, jd_ut);
    const double spin = planet_rotation_rate(site.body, 0) * kRadiansPerDegree;
    // The exchange returns the old flag and sets it in one step, so only the first such call asks
    // for the warning to be shown.
    if (spin == 0)
        show_or_keep_warning("'cospar.txt' not found!", !std::exchange(missing_rotation_reported, true));
    // Row 0 of the matrix points to longitude 0 on the equator and row 2 along the axis. At lon 0,
    // outward is row 0 and eastward is this vector; at 90 degrees, outward is this vector and
    // eastward is minus row 0.
    const Vec3 toward_90_east = body.retrograde ? body.matrix[1] : -body.matrix[1];
    const Vec3 outward = body.matrix[0] * std::cos(site.lon) + toward_90_east * std::sin(site.lon);
    const Vec3 eastward = toward_90_east * std::cos(site.lon) - body.matrix[0] * std::sin(site.lon);
    // Speed depends on the distance from the axis alone, so rho_sin_phi has no part in the
    // velocity.
    return equatorial_to_ecliptic_j2000(
        StateVector{outward * site.rho_cos_phi + body.matrix[2] * site.rho_sin_phi,
                    eastward * (spin * site.rho_cos_phi)});
}

// The first two cases return before the planet cache is asked, and they ignore the site's parallax
// constants and longitude.
ObserverState site_state(double jd, const Site& site) {
    if (site.body == kStationNameOnly)
        return tabulated_state(jd);
    if (site.body > kTwoBodyPointsAbove)
        return two_body_point_posn(site.body, jd);
    const int number = planet_cache_number(site.body);
    const StateVector offset = surface_offset(jd, site);
    return {get_cached_planet_position(number, jd) + offset.position,
            get_cached_planet_velocity(number, jd) + offset.velocity};
}

Site site_of(const StationRecord& station) {
    return {station.planet_no, station.rho_cos_phi, station.rho_sin_phi, station.lon};
}

/// From the NAIF code of the centre that a spacecraft's offset refers to.
std::optional<int> body_of_offset_center(int center) {
    constexpr int kNaifBarycentre = 0, kNaifSun = 10, kNaifMoon = 301;
    if (center == kNaifBarycentre)
        return kSolarSystemBarycentre;
    if (center == kNaifSun)
        return kSun;
    if (center == kNaifMoon)
        return kMoon;
    // The centre of a planet is its number followed by 99: 399 gives 3, while a satellite such as
    // 401 gives nothing.
    if (center % 100 == 99 && center / 100 >= kMercury && center / 100 <= kPluto)
        return center / 100;
    return std::nullopt;
}

/// Where the station puts the observer, before any offset is added; failing all else, the geocentre.
ObserverState station_state(const ObservationRecord& obs, const StationLookup& found) {
    // The station has no place of its own, so the centre of the body that the offset refers to is
    // used; the remaining members of the Site stay 0.
    if (found.status == kStationNameOnly)
        return site_state(obs.jd, {body_of_offset_center(obs.offset_center).value_or(kEarth)});
    return site_state(obs.jd, found.status == kStationUnknown ? Site{} : site_of(found.station));
}

void report_unknown_code(const std::string& code) {
    // Each code gets one box, and at most ten codes do. Later or repeated codes still go to
    // show_or_keep_warning, but with the box turned off.
    const bool show_box =
        reported_codes.size() < kMaxReportedCodes &&
        std::find(reported_codes.begin(), reported_codes.end(), code) == reported_codes.end();
    if (show_box)
        reported_codes.push_back(code);
    show_or_keep_warning(format_language_text(kUnknownCodeText, code.c_str()) +
                             get_text(code == "XXX" ? kDefineTemporaryCodeText : kAddTheCodeText),
                         show_box);
}

// The first test that applies decides the label: an unknown code, then a blank place without a
// second line of type S or V, then an offset centre that body_of_offset_center cannot name.
void exclude_if_unplaced(ObservationRecord& obs, const StationLookup& found) {
    if (found.status == kStationUnknown) {
        exclude_for_good(obs);
        obs.discovery_asterisk = '!';
        set_obs_label(obs, "? NoCode");
        report_unknown_code(obs.mpc_code);
    } else if (obs.note2 != 'S' && obs.note2 != 'V' && is_blank(column_text(found.line, kPlaceColumns))) {
        exclude_for_good(obs);
        obs.flags |= OBS_NO_OFFSET;
        set_obs_label(obs, "? offset");
    } else if (found.status == kStationNameOnly && !body_of_offset_center(obs.offset_center)) {
        exclude_for_good(obs);
        set_obs_label(obs, "? centre");
    }
}

}  // namespace

ObserverState observer_state_at_jd(double jd, const StationRecord& station) {
    return site_state(jd, site_of(station));
}

Vec3 observer_position_at_jd(double jd, int planet_no, double rho_cos_phi, double rho_sin_phi, double lon) {
    // Only the position is returned, so a caller that must notice an unusable table or an
    // undefined point needs the status from observer_state_at_jd.
    if (planet_no == kStationNameOnly || planet_no > kTwoBodyPointsAbove)
        return site_state(jd, {planet_no}).position;
    return get_cached_planet_position(planet_cache_number(planet_no), jd) +
           surface_offset(jd, {planet_no, rho_cos_phi, rho_sin_phi, lon}).position;
}

Vec3 observer_velocity_at_jd(double jd, int planet_no, double rho_cos_phi, double rho_sin_phi, double lon) {
    return site_state(jd, {planet_no, rho_cos_phi, rho_sin_phi, lon}).velocity;
}

Vec3 compute_earth_observer_loc(double jd, double rho_cos_phi, double rho_sin_phi, double lon) {
    return observer_position_at_jd(jd, kEarth, rho_cos_phi, rho_sin_phi, lon);
}

void set_obs_location(ObservationRecord& obs) {
    const StationLookup found = lookup_observer_station(obs.mpc_code);
    exclude_if_unplaced(obs, found);
    const ObserverState observer = station_state(obs, found);
    // This label replaces one set by exclude_if_unplaced. The position is stored all the same.
    if (observer.status < 0) {
        exclude_for_good(obs);
        set_obs_label(obs, "? place");
    }
    obs.obs_posn = observer.position;
    obs.obs_vel = observer.velocity;
    set_obs_vector(obs);
}

void shift_observation_time(ObservationRecord& obs, double days) {
    const StationLookup found = lookup_observer_station(obs.mpc_code);
    // The old state has to be taken before jd changes. Adding the difference of the two states,
    // not the new state itself, is what preserves a spacecraft's offset.
    const ObserverState before = station_state(obs, found);
    obs.jd += days;
    const ObserverState after = station_state(obs, found);
    obs.obs_posn += after.position - before.position;
    obs.obs_vel += after.velocity - before.velocity;
}

void release_observer_reports() {
    reported_codes = {};
    missing_rotation_reported = false;
}

}  // namespace zelvanor
