/*
 * Turns a station code, or a place typed in its stead, into a `StationLookup` with a status, a
 * station record and a line of text. `lookup_observer_station` tries its sources in a fixed order
 * and the first that recognises the text wins, with the station list last. Listed and unlisted
 * places pass through `make_lookup`, which converts units; two-body points, asteroids and unknown
 * codes bypass it. `station_description` builds on such a lookup and adds coordinates and a region
 * name. Header lines must have been stored before a code that relies on them is looked up.
 */
#include "obs/stations/observatory_codes.h"

#include <cmath>
#include <utility>

#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/frames/body_figure.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/stations/geo_regions.h"
#include "obs/stations/header_details.h"
#include "obs/stations/location_text.h"
#include "obs/stations/rover_table.h"
#include "obs/stations/station_list.h"

namespace zelvanor {

namespace {

constexpr int kUnreadableTemporaryStationText = 2000;
constexpr std::string_view kTwoBodyPointPrefix = "@90";
constexpr Columns kTwoBodyPointColumns{42, 46};
constexpr std::string_view kAsteroidPrefix = "Ast";
constexpr std::size_t kAsteroidNameLength = 14;
constexpr std::string_view kUserObserverName = "User-supplied observer";

// Shared by all codes, so only the first unreadable header line counts as new until
// `release_station_tables` resets it.
bool unreadable_header_reported = false;

/// Turns a record from the units of the line parsers into those of a lookup.
StationLookup make_lookup(StationRecord station, std::string line) {
    const int body = station.planet_no;
    // A negative number names no body with a surface, so the record is emptied and only the number
    // is kept, also as the status.
    if (body < 0) {
        station = {};
        station.planet_no = body;
    }
    // The parsers give the two rho values in units of the body's equatorial radius; this factor
    // turns them into AU.
    const double radius = body_equatorial_radius(body) / kMetresPerAu;
    station.rho_cos_phi *= radius;
    station.rho_sin_phi *= radius;
    // Longitudes above 180 degrees become western ones, so 289.5 east is held as -70.5.
    if (station.lon > kPi)
        station.lon -= kTwoPi;
    return {body, std::move(station), std::move(line)};
}

/// For a place that no list has. The line is only for show: a name cannot change the record.
StationLookup unlisted_place(StationRecord station, std::string_view code, std::string_view name) {
    station.code = slice(code, 0, 4);
    station.name = name;
    // The line is built before `station` is moved from, and shows the longitude as given, before
    // `make_lookup` wraps it.
    std::string line =
        format_text("%-4s!%15.9f%13.9f%13.3f %s", station.code.c_str(), station.lon * kDegreesPerRadian,
                    station.lat * kDegreesPerRadian, station.alt, station.name.c_str());
    return make_lookup(std::move(station), std::move(line));
}

std::string line_without_place(std::string_view code, std::string_view name) {
    return fixed_width(code, kStationCodeLength) + "   0.0000 0.000000 0.000000" + std::string(name);
}

StationLookup unknown_station(std::string_view code) {
    return {kStationUnknown, {}, line_without_place(code, "Unknown Station Code")};
}

/// The place that the file's header lines give for a code, with the name that their first line gives.
std::optional<StationRecord> temporary_station(std::string_view code) {
    const HeaderLines header = get_code_details(code);
    // The first line that gives a readable place ends the search. Unreadable ones cause a warning
    // and the search goes on.
    for (const std::string_view line : header) {
        TemporaryStation temporary = parse_temporary_station_line(line);
        if (temporary.status == TemporaryStationStatus::kRead) {
            // The name comes from the first header line of the code, whichever line held the
            // place.
            const std::string_view name = from_column(header.front(), 9);  // behind "COD XXX "
            if (!name.empty())
                temporary.station.name = name;
            return temporary.station;
        }
        if (temporary.status == TemporaryStationStatus::kUnreadable)
            show_or_keep_warning(
                format_language_text(kUnreadableTemporaryStationText, std::string(code).c_str()),
                !std::exchange(unreadable_header_reported, true));
    }
    return std::nullopt;
}

std::optional<StationLookup> look_up_temporary_code(std::string_view code) {
    if (const std::optional<StationRecord> station = temporary_station(code))
        return unlisted_place(*station, code, station->name);
    return std::nullopt;
}

/// A code beyond the file's roving sites falls back on the header's place, but is still a rover.
StationLookup look_up_rover(std::string_view code, int index) {
    std::optional<StationRecord> station;
    // The site entered for this index comes first, then the header's place. When both are missing,
    // the rover is put at latitude, longitude and altitude 0 rather than reported as unknown.
    if (const std::optional<RoverLocation> entered = rover_location(index))
        station = geodetic_station(entered->lon, entered->lat, entered->alt, kStationOnEarth);
    else
        station = temporary_station(code);
    return unlisted_place(station.value_or(geodetic_station(0, 0, 0, kStationOnEarth)), code,
                          "Roving observer");
}

StationLookup look_up_asteroid(std::string_view code) {
    const int number = text_to_int(code.substr(kAsteroidPrefix.size()));
    // The body number is `kFirstAsteroidBody` plus the position in `asteroid_masses()`, so the
    // count must advance for each entry passed over. The third entry gets `kFirstAsteroidBody` +
    // 2.
    int body = kFirstAsteroidBody;
    for (const AsteroidMass& asteroid : asteroid_masses()) {
        if (asteroid.number == number) {
            StationRecord station;
            station.planet_no = body;
            station.name = slice(asteroid.name, 0, kAsteroidNameLength);
            return {body, station, line_without_place(kAsteroidPrefix, station.name)};
        }
        ++body;
    }
    return unknown_station("!!!");
}

StationLookup look_up_two_body_point(std::string_view code) {
    std::optional<std::string> line = find_station_line(code);
    if (!line)
        return unknown_station(code);
    // A braced list is evaluated from left to right, so the line is parsed before it is moved
    // from.
    return {0, parse_station_line(*line).station, std::move(*line)};
}

template <typename Predicate>
std::optional<std::string> first_list_line(Predicate matches) {
    for (const ListedStation& station : station_list())
        if (matches(station.line))
            return station.line;
    return std::nullopt;
}

}  // namespace

StationLookup lookup_observer_station(std::string_view code) {
    // The order decides which meaning wins when a text fits several. Header lines come before
    // asteroids and the station list, so a place given in the file overrides a listed station with
    // the same code.
    if (code.starts_with(kTwoBodyPointPrefix))
        return look_up_two_body_point(code);
    if (const std::optional<StationRecord> typed = parse_roving_location(code))
        return unlisted_place(*typed, "zzzz", kUserObserverName);
    if (const std::optional<int> index = rover_index_from_code(code))
        return look_up_rover(code, *index);
    if (std::optional<StationLookup> temporary = look_up_temporary_code(code))
        return std::move(*temporary);
    if (code.starts_with(kAsteroidPrefix))
        return look_up_asteroid(code);
    const ListedStation* listed = find_listed_station(code);
    return listed ? make_lookup(listed->parsed.station, listed->line) : unknown_station(code);
}

std::optional<std::string> find_station_line(std::string_view text) {
    if (text.starts_with(kTwoBodyPointPrefix)) {
        // The text is cut to the width of the columns it is compared with, so anything typed
        // behind the point's designation does not matter.
        const std::string_view point = slice(text, 0, kTwoBodyPointColumns.width());
        return first_list_line(
            [point](std::string_view line) { return column_text(line, kTwoBodyPointColumns) == point; });
    }
    // Two passes over the list make a name that begins with the text win over one that merely
    // contains it, wherever the two stand.
    if (auto found = first_list_line(
            [text](std::string_view line) { return station_line_name(line).starts_with(text); }))
        return found;
    return first_list_line([text](std::string_view line) { return contains(station_line_name(line), text); });
}

StationDescription station_description(std::string_view code) {
    const StationLookup found = lookup_observer_station(code);
    if (found.status == kStationUnknown)
        return {found.status, format_text("No information about station '%.4s'", std::string(code).c_str())};
    std::string text(trim_trailing_blanks(station_line_name(found.line)));
    const double lat = found.station.lat * kDegreesPerRadian;
    const double lon = found.station.lon * kDegreesPerRadian;
    // Both being exactly 0 is taken to mean that there are no coordinates to show, so the name
    // stands alone.
    if (lat == 0 && lon == 0)
        return {found.status, text};
    // For a typed place the coordinates are left out, but the region is still added below.
    if (text != kUserObserverName)
        append_format(text, "  (%c%.6f %c%.6f)", lat > 0 ? 'N' : 'S', std::fabs(lat), lon > 0 ? 'E' : 'W',
                      std::fabs(lon));
    // The rectangles describe the Earth only. The region's name brings its own leading blanks, so
    // no separator is added.
    if (found.status == kStationOnEarth)
        text += geo_region_of(lat, lon);
    return {found.status, text};
}

void release_station_tables() {
    // The list and the regions are dropped here, but header lines are not: they last until
    // `free_obs_details`.
    release_station_list();
    release_geo_regions();
    unreadable_header_reported = false;
}

}  // namespace zelvanor
