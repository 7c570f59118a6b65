/*
 * Chooses the station of a network from which an object is best observed at a given time.
 * `read_group_sites` turns a setting into station records, and `best_group_site` scores each of
 * them and takes the lowest. The list can come back empty, and the caller must rule that out
 * before asking for the best.
 */
#include "output/ephemeris/group_sites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/bodies/planet_cache.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/sidereal_time.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/stations/observatory_codes.h"

namespace zelvanor {
namespace {

/// The air mass, up to 50, plus a penalty that grows through twilight. Lower is better.
double site_score(double sin_object_altitude, double sin_sun_depression) {
    constexpr double kLowestSine = 0.02;
    constexpr double kDaylight = 0.1, kDarkness = 0.3, kPenaltyPerSine = 300;
    const double airmass = 1 / std::max(sin_object_altitude, kLowestSine);
    // A sine of 0.2 adds 30, and daylight adds the full 60. That is more than the greatest air
    // mass, so a dark site with the object down (50) still beats a daylight site with it overhead
    // (61).
    return airmass + (kDarkness - std::clamp(sin_sun_depression, kDaylight, kDarkness)) * kPenaltyPerSine;
}

}  // namespace

std::vector<StationRecord> read_group_sites(std::string_view code) {
    const std::string key = "GROUP_" + std::string(code);
    const std::string members = get_setting(key);
    std::vector<StationRecord> sites;
    for (const std::string_view word : split_words(members)) {
        const std::string member(slice(word, 0, 3));
        const StationLookup found = lookup_observer_station(member);
        if (found.status == kStationOnEarth)
            sites.push_back(found.station);
        else
            show_and_log_error(format_text("%s: '%s' is not a station on the Earth, and is left out.",
                                           key.c_str(), member.c_str()));
    }
    return sites;
}

const StationRecord& best_group_site(std::span<const StationRecord> sites, const Vec3& object,
                                     const StepTime& time) {
    const Vec3 earth = earth_moon_posn(time.tt).earth;
    // The Earth's heliocentric position points away from the Sun, so its product with a zenith is
    // the sine of the Sun's depression.
    const Vec3 from_sun = unit_vector(ecliptic_to_equatorial_j2000(earth));
    const Vec3 to_object = unit_vector(ecliptic_to_equatorial_j2000(object - earth));
    const double sidereal_time = mean_sidereal_time(time.utc);
    const auto score = [&](const StationRecord& site) {
        // The two parallax constants give the geocentric latitude, and the longitude plus sidereal
        // time gives the right ascension overhead.
        const Vec3 zenith =
            vec3_from_polar(site.lon + sidereal_time, std::atan2(site.rho_sin_phi, site.rho_cos_phi));
        return site_score(vec3_dot(zenith, to_object), vec3_dot(zenith, from_sun));
    };
    return *std::min_element(sites.begin(), sites.end(), [&](const StationRecord& a, const StationRecord& b) {
        return score(a) < score(b);
    });
}

}  // namespace zelvanor
