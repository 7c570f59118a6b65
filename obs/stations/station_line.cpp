/*
 * Turns one line of text into a station record. parse_station_line measures the leading code: with
 * a code of three or four characters and enough length the line is tried as a list line, otherwise
 * as the second line of a roving observation. List lines are told apart by a mark or by their
 * column layout before any number is read, so the number readers can rely on fixed columns.
 * Temporary header lines have a parser of their own, whose status separates a line of another kind
 * from one that is meant as a location but cannot be read.
 */
#include "obs/stations/station_line.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lib/frames/body_figure.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/plain_number.h"
#include "obs/stations/location_text.h"

namespace zelvanor {

namespace {

constexpr std::size_t kShortestStationLine = 30;
// Columns count from 1 and both ends are included, whereas string positions count from 0.
constexpr Columns kCodeColumns{1, 4};
constexpr std::size_t kGeodeticMarkColumn = 5;
constexpr std::size_t kGeodeticNameColumn = 48;
constexpr Columns kLongitudeColumns{5, 13};
constexpr Columns kRhoCosColumns{14, 21};
constexpr Columns kRhoSinColumns{22, 30};
constexpr std::size_t kNameColumn = 31;
constexpr std::size_t kRovingPlaceColumn = kRoverLongitudeColumns.first;

// A blank, an exclamation mark or a byte outside ASCII ends the code, so in a geodetic line the
// mark in column 5 is never counted. Without such a character the whole line counts.
std::size_t code_length(std::string_view line) {
    const auto ends_code = [](char c) { return c <= '!' || c > '~'; };
    return static_cast<std::size_t>(std::find_if(line.begin(), line.end(), ends_code) - line.begin());
}

/// True when the line has what `pattern` shows from `column` on; '?' stands for anything, and '+' for a
/// sign or a blank.
bool has_layout(std::string_view line, std::size_t column, std::string_view pattern) {
    for (const char wanted : pattern) {
        const char found = column_char(line, column++);
        if (wanted != '?' && (wanted == '+' ? !contains("+- ", found) : found != wanted))
            return false;
    }
    return true;
}

// The field must contain a point; the layout check in parse_list_line sees to that. For example,
// 289.26626 gives 5.
int count_decimals(std::string_view field) {
    const std::string_view decimals = slice(field, field.find('.') + 1);
    return static_cast<int>(std::find_if_not(decimals.begin(), decimals.end(), is_digit) - decimals.begin());
}

/// From the form dddmmss.s to degrees.
double unpack_degrees(double packed) {
    // 2391845 gives 239 + 18/60 + 45/3600 = 239.3125. Both trunc and fmod keep the sign, so for a
    // negative value all three parts are negative and add up correctly.
    return std::trunc(packed / 10000) + std::trunc(std::fmod(packed, 10000) / 100) / 60 +
           std::fmod(packed, 100) / 3600;
}

int body_of_geodetic_line(std::string_view line) {
    // The search starts just after the mark. An at sign followed by a blank or by no number is
    // taken as part of the text, and the station stays on the Earth.
    const std::size_t at_sign = line.find('@', kGeodeticMarkColumn);
    if (at_sign == std::string_view::npos)
        return kStationOnEarth;
    std::string_view number = line.substr(at_sign + 1);
    return number.starts_with(' ') ? kStationOnEarth : take_int(number).value_or(kStationOnEarth);
}

StationRecord parse_geodetic_line(std::string_view line) {
    const int body = body_of_geodetic_line(line);
    // A two-body point has no surface coordinates, so the rest of the line is not read as numbers.
    if (body > kTwoBodyPointsAbove)
        return geodetic_station(0, 0, 0, body);
    std::string_view numbers = from_column(line, kGeodeticMarkColumn + 1);
    const double lon = take_double(numbers).value_or(0);
    const double lat = take_double(numbers).value_or(0);
    const double alt = take_double(numbers).value_or(0);
    // No angle in degrees can be this large, so the pair must be packed. One large value is enough
    // to unpack both: longitude 0 with latitude 335411 becomes 0 and about 33.903.
    if (std::fabs(lon) > 361 || std::fabs(lat) > 91)
        return geodetic_station(unpack_degrees(lon), unpack_degrees(lat), alt, body);
    return geodetic_station(lon, lat, alt, body);
}

// The parallax constants are stored as printed, without scaling, whereas StationLookup promises
// AU.
StationRecord parse_observatory_code_line(std::string_view line) {
    StationRecord station;
    station.source_format = StationFormat::kObservatoryCode;
    station.lon = parse_number_text(column_text(line, kLongitudeColumns)) * kRadiansPerDegree;
    // Brings a western longitude into the range from 0 to a full turn: -70 degrees becomes 290.
    if (station.lon < 0)
        station.lon += kTwoPi;
    station.rho_cos_phi = parse_number_text(column_text(line, kRhoCosColumns));
    station.rho_sin_phi = parse_number_text(column_text(line, kRhoSinColumns));
    station.lon_decimals = count_decimals(column_text(line, kLongitudeColumns));
    station.rho_cos_decimals = count_decimals(column_text(line, kRhoCosColumns));
    // With both constants 0 the station is the geocentre, which has no latitude, so latitude and
    // altitude keep their defaults.
    if (station.rho_cos_phi != 0 || station.rho_sin_phi != 0) {
        const GeodeticPlace place =
            lat_alt_from_parallax(station.rho_cos_phi, station.rho_sin_phi, kStationOnEarth);
        station.lat = place.latitude;
        station.alt = place.altitude;
    }
    return station;
}

std::optional<StationRecord> parse_list_line(std::string_view line, std::size_t code_size) {
    StationRecord station;
    // The mark is tested first because it settles the format by itself. The second form needs a
    // blank in column 4, hence a three-character code, and points in columns 8, 15 and 24. The
    // last form needs nothing but blanks between the code and column 31.
    if (column_char(line, kGeodeticMarkColumn) == '!') {
        station = parse_geodetic_line(line);
    } else if (has_layout(line, 4, " ???.??????.??????+?.")) {
        station = parse_observatory_code_line(line);
    } else if (line.find_first_not_of(' ', code_size) == kNameColumn - 1) {
        station.source_format = StationFormat::kNameOnly;
        station.planet_no = kStationNameOnly;
    } else {
        return std::nullopt;
    }
    station.code = trim_trailing_blanks(column_text(line, kCodeColumns));
    station.name = station_line_name(line);
    return station;
}

// Every condition must hold, since this is tried on any line that does not start like a list line.
// Unlike in a geodetic line, a missing number rejects the line and is not read as 0.
std::optional<StationRecord> parse_roving_second_line(std::string_view line) {
    if (line.size() != kObsLineLength || column_char(line, kNote2Column) != 'v' ||
        !has_layout(line, kRovingPlaceColumn, "???.???????+??.") ||
        column_char(line, kRoverLatitudeColumns.first) == ' ' ||
        column_char(line, kStationColumns.first) != '2')
        return std::nullopt;
    std::string_view numbers = column_text(line, {kRovingPlaceColumn, kStationColumns.first - 1});
    const std::optional<double> lon = take_double(numbers);
    const std::optional<double> lat = take_double(numbers);
    const std::optional<double> alt = take_double(numbers);
    if (!lon || !lat || !alt)
        return std::nullopt;
    StationRecord station = geodetic_station(*lon, *lat, *alt, kStationOnEarth);
    station.source_format = StationFormat::kRovingSecondLine;
    station.code = column_text(line, kStationColumns);
    station.name = "Roving observer";
    return station;
}

}  // namespace

ParsedStation parse_station_line(std::string_view line) {
    const std::size_t code_size = code_length(line);
    const bool starts_with_code = (code_size == 3 || code_size == 4) && line.size() >= kShortestStationLine;
    // A line that starts like a list line but fits no list format is not tried as a roving line;
    // it comes out as unknown, with its first four columns kept as the code.
    if (const auto station =
            starts_with_code ? parse_list_line(line, code_size) : parse_roving_second_line(line))
        return {station->planet_no, *station};
    ParsedStation unknown;
    unknown.station.code = trim_trailing_blanks(column_text(line, kCodeColumns));
    unknown.station.name = "Unkn";
    return unknown;
}

TemporaryStation parse_temporary_station_line(std::string_view line) {
    constexpr std::string_view kStart = "COM Long.";
    if (!line.starts_with(kStart))
        return {};
    const LocationToken lon = parse_location_token(line.substr(kStart.size()));
    const LocationToken lat = parse_location_token(text_after(line, "Lat."));
    // The kinds are checked as well as the ranges, so swapped or unlabelled angles are refused.
    // The altitude needs its label, but its number is not checked.
    if (lon.kind != LocationTokenKind::kLongitude || lat.kind != LocationTokenKind::kLatitude ||
        !contains(line, "Alt.") || std::fabs(lon.value) > 360 || std::fabs(lat.value) > 90)
        return {TemporaryStationStatus::kUnreadable, {}};
    const double alt = text_to_double(text_after(line, "Alt."));
    StationRecord station = geodetic_station(lon.value, lat.value, alt, kStationOnEarth);
    station.code = "XXX";
    station.name = "Temporary MPC code";
    return {TemporaryStationStatus::kRead, station};
}

std::string_view station_line_name(std::string_view line) {
    return from_column(line,
                       column_char(line, kGeodeticMarkColumn) == '!' ? kGeodeticNameColumn : kNameColumn);
}

}  // namespace zelvanor
