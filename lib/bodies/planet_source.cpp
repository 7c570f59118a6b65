/*
 * Answers where a body is, or how fast it moves, from the first source that can tell. Asteroids go
 * to their own ephemeris; the planets and the Moon go to the JPL file and, when that is absent or
 * fails for the date, to the rough series, with a single message to the user. The JPL file is
 * looked for at the first request that needs it and then kept in `source` until it is released.
 * Its answers are turned from the equatorial frame to the ecliptic.
 */
#include "lib/bodies/planet_source.h"

#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/bodies/body_numbers.h"
#include "lib/bodies/jpl_states.h"
#include "lib/bodies/planet_series.h"
#include "lib/frames/ecliptic.h"
#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kTextNoEphemerisFound = 2029;
constexpr int kTextOutsideEphemeris = 2030;
constexpr int kTextEphemerisNotInUse = 2056;

/// Above this `debug_level` every computed answer is logged.
constexpr int kQuietDebugLevel = 8;

struct {
    std::optional<JplEphemeris> ephemeris;
    // Set even if the search finds nothing, so that the files are not tried again for each
    // request.
    bool searched = false;
    bool fallback_announced = false;
} source;

/// The list is required: when JPL_FILENAME does not open either, there is nowhere else to look.
std::optional<JplFile> open_listed_ephemeris() {
    const std::vector<std::string> lines = *load_text_lines("jpl_eph.txt", /*fatal=*/true);
    std::optional<JplFile> file;
    std::string name;
    for (const std::string& line : lines) {
        name = trim(line);
        if (name.empty() || name[0] == ';')
            continue;
        // Tried as written first, then in the configuration directory; the first name that opens
        // ends the search.
        file = jpl_open_file(name).file;
        if (!file)
            file = jpl_open_file(make_config_path(name)).file;
        if (file)
            break;
    }
    if (debug_level)
        debug_log("Ephemeris file %s\n", name.c_str());
    return file;
}

void log_header(const JplHeader& header) {
    const auto record_bytes = static_cast<long>(header.record_bytes());
    debug_log("\nEphemeris time span years %.3f to %.3f\n", jd_to_year(header.first_jd),
              jd_to_year(header.last_jd));
    debug_log("Ephemeris version %ld\n", long{header.version});
    debug_log("Kernel size %ld, record size %ld, swap_bytes %ld\n", record_bytes / 4, record_bytes,
              long{header.swap_bytes});
    debug_log("ncon = %ld AU=%f emrat = %f\n", long{header.n_constants}, header.km_per_au,
              header.earth_moon_mass_ratio);
}

void search_for_ephemeris() {
    source.searched = true;
    std::optional<JplFile> file = jpl_open_file(get_setting("JPL_FILENAME")).file;
    if (!file)
        file = open_listed_ephemeris();
    if (!file)
        return;
    if (debug_level)
        log_header(file->header);
    source.ephemeris = JplEphemeris{std::move(*file)};
}

// Runs the search on first use, so a caller that needs the file asks here before it touches
// `source.ephemeris`.
bool have_ephemeris() {
    if (!source.searched)
        search_for_ephemeris();
    return source.ephemeris.has_value();
}

std::optional<Vec3> from_jpl_ephemeris(int body, double jd, bool velocity) {
    if (!have_ephemeris())
        return std::nullopt;
    // Body 3 is the barycentre here but the Earth in JPL's numbering; passed on unchanged, it
    // would give a place some 4,700 km off.
    const int target = body == kEarthMoonBarycentre ? kJplEarthMoonBarycentre : body;
    const JplResult result =
        jpl_body_state(*source.ephemeris, jd, target, body == kMoon ? kJplEarth : kJplSun,
                       velocity ? JplOrder::kVelocity : JplOrder::kPosition);
    if (result.status != JplStatus::kOk) {
        if (debug_level)
            debug_log("Failed: JD %f, planet %d, code %d\n", jd, body, static_cast<int>(result.status));
        return std::nullopt;
    }
    // The rotation between the two frames is fixed, so it serves velocities as well as positions.
    const Vec3 answer =
        equatorial_to_ecliptic_j2000(velocity ? result.state.velocity : result.state.position);
    if (debug_level > kQuietDebugLevel)
        debug_log("JD %f, planet %d: (%f %f %f)\n", jd, body, answer.x, answer.y, answer.z);
    return answer;
}

void announce_fallback(int body, double jd) {
    source.fallback_announced = true;
    // Two causes end up here and get different messages: no file at all, or a file that failed for
    // this request.
    if (!source.ephemeris) {
        show_and_log_error(get_text(kTextNoEphemerisFound));
        return;
    }
    debug_log("Failure on planet %d, JD %f\n", body, jd);
    const EphemerisSpan span = get_ephemeris_span();
    show_and_log_error(format_language_text(kTextOutsideEphemeris, span.version, jd_to_year(span.first_jd),
                                            jd_to_year(span.last_jd)));
}

Vec3 from_series(int body, double jd, bool velocity) {
    constexpr double kStepDays = 10 / kMinutesPerDay;
    if (!source.fallback_announced)
        announce_fallback(body, jd);
    const double centuries = centuries_since_j2000(jd);
    const Vec3 position = planet_low_precision(body, centuries);
    if (!velocity)
        return position;
    // A forward difference over ten minutes: the step goes into the series in centuries and is
    // divided out in days, which gives AU per day.
    return (planet_low_precision(body, centuries + kStepDays / kDaysPerCentury) - position) / kStepDays;
}

std::optional<Vec3> from_asteroid_ephemeris(int body, double jd, bool velocity) {
    const std::optional<StateVector> state = asteroid_position(body - kFirstAsteroidBody, jd);
    if (!state)
        return std::nullopt;
    const Vec3 answer = velocity ? state->velocity : state->position;
    if (debug_level > kQuietDebugLevel)
        debug_log("JD %f, minor planet %d: (%f %f %f)\n", jd, body, answer.x, answer.y, answer.z);
    return answer;
}

}  // namespace

std::optional<Vec3> compute_planet_position(int body, double jd) {
    const bool velocity = body >= kVelocityBodyOffset;
    // Taken off first, since the tests below compare plain body numbers.
    if (velocity)
        body -= kVelocityBodyOffset;
    if (is_asteroid_body(body))
        return from_asteroid_ephemeris(body, jd, velocity);
    // Zeros are an answer, unlike nullopt, which means that none can be given. The barycentre of
    // the solar system passes on to the JPL file; when that fails, the series gives zeros for it.
    if ((body < kMercury || body > kMoon) && body != kSolarSystemBarycentre)
        return Vec3{};
    if (const std::optional<Vec3> answer = from_jpl_ephemeris(body, jd, velocity))
        return answer;
    return from_series(body, jd, velocity);
}

bool compute_all_planet_positions(double jd, std::span<Vec3, kMoon> positions) {
    // Above the quiet level the bodies have to be asked for one by one, because only the single
    // path logs each answer. False tells the caller to do so, and also covers a missing file or
    // date.
    if (debug_level > kQuietDebugLevel || !have_ephemeris() ||
        jpl_planet_positions(*source.ephemeris, jd, positions) != JplStatus::kOk)
        return false;
    for (Vec3& position : positions)
        position = equatorial_to_ecliptic_j2000(position);
    return true;
}

EphemerisSpan get_ephemeris_span() {
    if (!have_ephemeris())
        return {};
    const JplHeader& header = source.ephemeris->file.header;
    return {header.version, saturating_int(header.first_jd), saturating_int(header.last_jd)};
}

std::string describe_ephemeris() {
    if (!have_ephemeris())
        return get_text(kTextEphemerisNotInUse);
    const EphemerisSpan span = get_ephemeris_span();
    return format_text("\nUsing %s; covers years %.1f to %.1f\n", source.ephemeris->file.header.name.c_str(),
                       jd_to_year(span.first_jd), jd_to_year(span.last_jd));
}

void release_planet_source() {
    // Clears both flags too: the next request searches again, and a fallback is announced anew.
    source = {};
}

}  // namespace zelvanor
