/*
 * Builds the lines that follow the element block from one PreparedOrbit. Separate functions make
 * the groups of lines, and many return an empty string when the orbit gives them nothing to say.
 * Two tables list these functions in output order with their COMMENT_SHUTOFF token and their rule
 * for the compact format; format_groups walks a table and joins the texts. Besides the orbit, the
 * functions read shared state such as the settings, perturber_mask, optical_albedo and
 * sigma_availability.
 */
#include "output/elements/comment_lines.h"

#include <cmath>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/magnitude_law.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/bodies/planet_source.h"
#include "lib/frames/body_figure.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/support/version.h"
#include "lib/time/date_range.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "obs/observation_range.h"
#include "obs/stations/observer_position.h"
#include "output/elements/element_block.h"
#include "output/elements/two_line_elements.h"

namespace zelvanor {
namespace {

constexpr double kMilliAuPerAu = 1000;

// Width 17 with 12 decimals leaves four characters before the point, so components from -999 to
// 999 stay in their columns. In AU the last decimal is about 15 cm.
std::string vector_text(const Vec3& v) {
    return format_text("%17.12f%17.12f%17.12f", v.x, v.y, v.z);
}

std::string signed_vector_text(const Vec3& v) {
    return format_text("%+17.12f%+17.12f%+17.12f", v.x, v.y, v.z);
}

std::string two_line_elements(const PreparedOrbit& prepared) {
    // The negated comparison also turns away an eccentricity that is NaN.
    if (prepared.center != kEarth || !(prepared.elements.ecc < 0.99))
        return {};
    std::string text;
    // The conversion may yield no value; value_or turns that into empty text instead of an
    // exception.
    for (const std::string& line :
         split_lines(state_to_tle_text(prepared.centered_state, prepared.output_epoch).value_or("")))
        text += "# " + line + "\n";
    return text;
}

std::string state_vectors(const PreparedOrbit& prepared) {
    const bool is_equatorial = setting_as_int("VECTOR_OPTS") == 0;
    const StateVector heliocentric = is_equatorial ? ecliptic_to_equatorial_j2000(prepared.heliocentric_state)
                                                   : prepared.heliocentric_state;
    std::string text = format_text("# State vector (heliocentric %s J2000):\n# %s AU\n# %s mAU/day\n",
                                   is_equatorial ? "equatorial" : "ecliptic",
                                   signed_vector_text(heliocentric.position).c_str(),
                                   signed_vector_text(heliocentric.velocity * kMilliAuPerAu).c_str());
    if (prepared.center == kSun)
        return text;
    // The two choices start from different members: the equatorial one rotates centered_state, the
    // other takes framed_state as it stands.
    const StateVector relative =
        is_equatorial ? ecliptic_to_equatorial_j2000(prepared.centered_state) : prepared.framed_state;
    return text + format_text("# State vector relative to central body:\n# %s AU\n# %s mAU/day\n",
                              vector_text(relative.position).c_str(),
                              vector_text(relative.velocity * kMilliAuPerAu).c_str());
}

std::string moid_lines(const PreparedOrbit& prepared) {
    return prepared.center == kSun ? format_moid_comments(prepared.moids) : "";
}

std::string oppositions(const PreparedOrbit& prepared) {
    return prepared.center == kSun
               ? format_text("# %d oppositions\n", count_oppositions(prepared.observations))
               : "";
}

std::string geo_score(const PreparedOrbit& prepared) {
    return prepared.geo_score > 0 ? format_text("# GEO score %d\n", prepared.geo_score) : "";
}

std::string time_written(const PreparedOrbit&) {
    const double now = current_jd();
    return format_text("# Elements written: %s (JD %f)\n", format_time_text(now, kFileDateFlags).c_str(),
                       now);
}

// Needs at least one observation, since front() and back() are undefined on an empty list, and
// relies on time order: the first and last entries serve as the extremes without a search.
std::string observation_range(const PreparedOrbit& prepared) {
    const auto& observations = prepared.observations;
    return format_text("# Full range of obs: %s (%zu observations)\n",
                       format_date_range(observations.front().jd, observations.back().jd).c_str(),
                       observations.size());
}

std::string program_version(const PreparedOrbit&) {
    return format_text("# Zelvanor ver: %s\n", version_date().text);
}

const char* perturber_description() {
    constexpr PerturberMask kPlanets = kPlanetsAndMoon & ~perturber_bit(kMoon);
    if (perturber_mask == 0)
        return "(unperturbed orbit)";
    // The test with the Moon has to come before the one without it, because a mask holding all of
    // them passes both. Neither test minds further bits in the mask.
    if ((perturber_mask & kPlanetsAndMoon) == kPlanetsAndMoon)
        return "(Merc-Pluto plus Luna)";
    if ((perturber_mask & kPlanets) == kPlanets)
        return "(Merc-Pluto, Earth & moon combined)";
    // An exact match: one more bit gives an empty description, and the hexadecimal mask is then
    // all that the line says.
    return perturber_mask == (perturber_bit(kEarth) | perturber_bit(kMoon)) ? "(Sun/Earth/Moon)" : "";
}

/// The line is ended by `planetary_ephemeris`.
std::string perturbers(const PreparedOrbit&) {
    return format_text("# Perturbers: %08x %s", perturber_mask, perturber_description());
}

// Continues the line begun by `perturbers`, hence the leading semicolon. Version 0 is the case
// without a JPL ephemeris.
std::string planetary_ephemeris(const PreparedOrbit&) {
    const int version = get_ephemeris_span().version;
    return version == 0 ? ";  not using JPL DE\n" : format_text(";  JPL DE-%d\n", version);
}

// Computes T = A/a + 2 cos(i) sqrt(p/A) for a planet at A AU, with 1/a written as (1 - e)/q and p
// as q(1 + e), so that e = 1 causes no division by zero. The inclination is in radians and q must
// not be 0. For q = 1, e = 0.5, i = 0 and A = 1 it gives 0.5 + 2.4495 = 2.9495.
double tisserand_parameter(const ElementsRecord& elements, double planet_axis) {
    const double semilatus_rectum = elements.q * (1 + elements.ecc);
    return planet_axis * (1 - elements.ecc) / elements.q +
           2 * std::cos(elements.incl) * std::sqrt(semilatus_rectum / planet_axis);
}

std::string tisserand_lines(const PreparedOrbit& prepared) {
    constexpr struct {
        const char* name;
        double axis;  ///< AU
    } kPlanets[] = {{"Earth", 1}, {"Jupiter", 5.2033}, {"Neptune", 30.069}};
    constexpr double kReach = 0.7;  // an orbit that comes within this ratio of the planet's can meet it

    const ElementsRecord& elements = prepared.heliocentric;
    std::string text;
    if (prepared.center != kSun || !(prepared.elements.ecc < 1))
        return text;
    // The perihelion must lie within the planet's axis divided by 0.7, and the aphelion 2a - q
    // beyond the axis times 0.7. For Jupiter that means below 7.433 AU and above 3.642 AU, so an
    // orbit from 2 to 3 AU gets no Jupiter line.
    for (const auto& planet : kPlanets)
        if (elements.q < planet.axis / kReach && 2 * elements.major_axis - elements.q > planet.axis * kReach)
            append_format(text, "# Tisserand relative to %s: %.5f\n", planet.name,
                          tisserand_parameter(elements, planet.axis));
    return text;
}

/// Öpik's U = sqrt(3 - T), in units of the Earth's orbital speed.
std::string earth_encounter_velocity(const PreparedOrbit& prepared) {
    constexpr double kEarthOrbitalSpeed = 30;  // km/s
    if (prepared.center != kSun || !(prepared.heliocentric.q < 1.04))
        return {};
    const double tisserand = tisserand_parameter(prepared.heliocentric, 1);
    // T can exceed 3 when the orbit does not meet the Earth's: a circular one of 1.03 AU in the
    // ecliptic has 0.9709 + 2.0298 = 3.0007. The root would then be NaN, so 0 is written. T =
    // 2.9495 gives 30 * 0.2247, about 6.74 km/s.
    return format_text("# Earth encounter velocity %.4f km/s\n",
                       tisserand <= 3 ? kEarthOrbitalSpeed * std::sqrt(3 - tisserand) : 0.);
}

/// The direction of the perihelion tells the families of sungrazers apart.
std::string sungrazer_direction(const PreparedOrbit& prepared) {
    if ((prepared.center != kSun && prepared.center != kBarycentricCenter) || !(prepared.elements.q < 0.15))
        return {};
    const PerihelionDirection direction = perihelion_direction(prepared.heliocentric);
    return format_text("# Perihelion (%.3f, %.3f)\n", direction.longitude * kDegreesPerRadian,
                       direction.latitude * kDegreesPerRadian);
}

std::string barbee_encounter_velocity(const PreparedOrbit& prepared) {
    if (prepared.moids.earth_encounter_speed == 0 || !(prepared.heliocentric.q < 1.3))
        return {};
    return format_text("# Barbee-style encounter velocity: %.4f km/s\n",
                       prepared.moids.earth_encounter_speed);
}

std::string diameter(const PreparedOrbit& prepared) {
    // A magnitude of 0 counts as unknown. The diameter varies with the inverse square root of the
    // albedo, so the albedo has to be positive.
    if (prepared.elements.abs_mag == 0 || !prepared.elements.is_asteroid || !(optical_albedo > 0))
        return {};
    const double metres = diameter_from_abs_mag(prepared.elements.abs_mag, optical_albedo);
    // 9500 m is written as "9500.0 meters", 12340 m as "12.3 km".
    const bool in_km = metres > 10000;
    return format_text("# Diameter %.1f %s (assuming %.0f%% albedo)\n", in_km ? metres / 1000 : metres,
                       in_km ? "km" : "meters", 100 * optical_albedo);
}

std::string score(const PreparedOrbit& prepared) {
    return format_text("# Score: %f\n",
                       score_candidate_orbit(prepared.observations, prepared.orbit, prepared.epoch));
}

/// Up to the longitude, whose form differs between the uses.
std::string crossing_time_and_latitude(const SurfaceCrossing& crossing) {
    // The crossing time is held in TT and has to be converted, because the line states UTC.
    const std::string time = format_time_text(tt_to_utc_jd(crossing.jd), kFileDateFlags | date_decimals(2));
    return format_text(" %.55s lat %+9.5f lon ", time.c_str(), crossing.place.lat * kDegreesPerRadian);
}

std::string impact_or_launch(const PreparedOrbit& prepared) {
    if (!prepared.crossing)
        return {};
    const SurfaceCrossing& crossing = *prepared.crossing;
    const double longitude = crossing.place.lon * kDegreesPerRadian;
    // Takes the longitude as counted eastward from 0 to 360, so 75 becomes E75.00000 and 200
    // becomes W160.00000. Centers other than the Earth get plain degrees from
    // format_crossing_suffix.
    const bool is_east = longitude < 180;
    const std::string event =
        prepared.center == kEarth
            ? crossing_time_and_latitude(crossing) +
                  format_text("%c%.5f", is_east ? 'E' : 'W', is_east ? longitude : 360 - longitude)
            : format_crossing_suffix(prepared);
    return format_text("%s at %s\n", crossing.kind == CrossingKind::kImpact ? "IMPACT" : "LAUNCH",
                       event.c_str());
}

std::string planet_states(const PreparedOrbit& prepared) {
    // Any non-empty value switches the list on; what it says is not looked at.
    if (get_setting("PLANET_STATES").empty())
        return {};
    const double jd = prepared.output_epoch;
    std::string text = format_text("# Planet states as of JD %.2f:\n", jd);
    for (int body = kMercury; body <= kMoon; ++body)
        append_format(text, "#%02d: %s AU\n#    %s mAU/day\n", body,
                      vector_text(observer_position_at_jd(jd, body, 0, 0, 0)).c_str(),
                      vector_text(observer_velocity_at_jd(jd, body, 0, 0, 0) * kMilliAuPerAu).c_str());
    return text;
}

/// The values that the template of the pseudo-MPEC page can put into its links.
std::string page_values(const PreparedOrbit& prepared) {
    constexpr size_t kLongestName = 80;
    constexpr double kLargestAxis = 1e6;
    const ElementsRecord& elements = prepared.heliocentric;
    // The name is cut before its blanks become "%20", so the cut cannot fall inside an escape. The
    // result can therefore be longer than the limit.
    std::string name(utf8_cut(prepared.name, kLongestName));
    replace_all_in_string(name, " ", "%20");
    const std::string date =
        format_time_text(elements.perih_time, kDateNumericYearMonthDay | kDateFormDays | date_decimals(6));
    const std::vector<std::string_view> words = split_words(date);
    std::vector<std::string> fields(words.begin(), words.end());
    // Year, month and day are read by index below, so three entries must exist even if the date
    // splits into fewer words.
    fields.resize(3);

    std::string text =
        format_text("#  $Name=%s  $Ty=%s  $Tm=%s  $Td=%s  $MA=%.5f\n", name.c_str(), fields[0].c_str(),
                    fields[1].c_str(), fields[2].c_str(), degrees_0_to_360(elements.mean_anomaly));
    append_format(text, "#  $ecc=%.7f  $Eqnx=2000.\n", elements.ecc);
    // An axis larger than 1e6 AU in size, as in a nearly parabolic orbit, is written as 1000000,
    // without its sign if it was negative.
    append_format(text, "#  $a=%.7f  $Peri=%.5f  $Node=%.5f  $Incl=%.5f\n",
                  std::fabs(elements.major_axis) > kLargestAxis ? kLargestAxis : elements.major_axis,
                  degrees_0_to_360(elements.arg_per), degrees_0_to_360(elements.asc_node),
                  elements.incl * kDegreesPerRadian);
    append_format(text, "#  $EpJD=%.3f  $q=%.6f  $T=%.6f  $H=%.1f\n", elements.epoch, elements.q,
                  elements.perih_time, elements.abs_mag);
    return text;
}

std::string page_sigmas(const PreparedOrbit& prepared) {
    std::string line;
    for (int index = 0; index < 3; ++index) {
        const std::string key = extra_param_sigma_key(index);
        // Missing sigmas are skipped. The first one found opens the line with "# ", and later ones
        // follow after three blanks, so no separator is left over when the first is absent.
        if (const auto sigma = get_sigma_text(prepared.sigmas, key))
            line += (line.empty() ? "# " : "   ") + key + " " + *sigma;
    }
    return format_text("# Sigmas avail: %d\n", sigma_availability) + (line.empty() ? "" : line + "\n");
}

// kAlways exempts a group from the compact format only; COMMENT_SHUTOFF can still remove it if it
// has a token, as with TLE.
enum Shown { kAlways, kUnlessCompact };

struct CommentGroup {
    std::string (*text)(const PreparedOrbit&);
    const char* shutoff_token;  ///< null when COMMENT_SHUTOFF has no say
    Shown shown = kUnlessCompact;
};

constexpr CommentGroup kStateGroups[] = {
    {two_line_elements, "TLE", kAlways},
    {state_vectors, "State"},
    {moid_lines, "MOID"},
    {oppositions, "OPP"},
    {geo_score, nullptr},
};

// The output follows this order. `perturbers` has to stay directly before `planetary_ephemeris`,
// since the two write one line between them. The tokens Vin and Pse each switch off two groups.
constexpr CommentGroup kClosingGroups[] = {
    {time_written, "Twrit"},
    {observation_range, "ObsRange"},
    {program_version, "Ver"},
    {perturbers, "Per"},
    {planetary_ephemeris, "DE"},
    {tisserand_lines, "Tis"},
    {earth_encounter_velocity, "Vin"},
    {sungrazer_direction, nullptr},
    {barbee_encounter_velocity, "Vin"},
    {diameter, nullptr},
    {score, "Sco"},
    {impact_or_launch, nullptr, kAlways},
    {planet_states, nullptr, kAlways},
    {page_values, "Pse"},
    {page_sigmas, "Pse"},
};

std::string format_groups(std::span<const CommentGroup> groups, const PreparedOrbit& prepared) {
    const std::string shutoff = get_setting("COMMENT_SHUTOFF");
    std::string text;
    for (const CommentGroup& group : groups) {
        // The null check has to come first, because some groups have no token to search for. A
        // group that is left out is not computed either, so shutting off Sco also saves the
        // scoring.
        const bool is_shut_off = group.shutoff_token && contains(shutoff, group.shutoff_token);
        if (!is_shut_off && (group.shown == kAlways || !prepared.has(kElementsCompact)))
            text += group.text(prepared);
    }
    return text;
}

}  // namespace

std::string format_state_comments(const PreparedOrbit& prepared) {
    return format_groups(kStateGroups, prepared);
}

std::string format_closing_comments(const PreparedOrbit& prepared) {
    return format_groups(kClosingGroups, prepared);
}

std::string format_crossing_suffix(const PreparedOrbit& prepared) {
    if (!prepared.crossing)
        return {};
    // Nine characters with five decimals hold any longitude up to 360 degrees, so the column does
    // not shift: 75 is written with one blank in front.
    return crossing_time_and_latitude(*prepared.crossing) +
           format_text("%9.5f", prepared.crossing->place.lon * kDegreesPerRadian);
}

}  // namespace zelvanor
