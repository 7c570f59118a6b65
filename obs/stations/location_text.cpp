/*
 * Reads angles and places as people type them, from the front of a text. Each parser reports how
 * much it consumed, and a caller continues from there. `parse_sexagesimal` does the number work
 * for all of them; `parse_location_token` adds a hemisphere letter or a unit, and
 * `parse_roving_location` joins up to three such tokens into a station. Nothing is kept between
 * calls.
 */
#include "obs/stations/location_text.h"

#include <cmath>

#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "obs/formats/plain_number.h"

namespace zelvanor {

namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kDefaultAltitudeMetres = 100;

void skip_blanks(std::string_view& text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
}

void skip_altitude_word(std::string_view& text) {
    constexpr std::string_view kWord = "alt";
    if (lower_case(slice(text, 0, kWord.size())) == kWord) {
        text.remove_prefix(kWord.size());
        take_prefix(text, ".");
    }
}

/// Takes a hemisphere letter, and answers with its kind and, as the value, its sign.
LocationToken take_hemisphere(std::string_view& text) {
    const char letter = to_lower(char_at(text, 0));
    if (!contains("nsew", letter))
        return {};
    text.remove_prefix(1);
    return {contains("ns", letter) ? LocationTokenKind::kLatitude : LocationTokenKind::kLongitude,
            contains("sw", letter) ? -1. : 1.};
}

/// Takes what follows a number. The value is the factor that turns the number into degrees or metres.
LocationToken take_suffix(std::string_view& text, const Sexagesimal& number) {
    // Only a single number can be an altitude. The suffix decides the kind, so "alt 100" without a
    // unit is no token at all.
    if (number.components == 1 && take_prefix(text, "m"))
        return {LocationTokenKind::kAltitude, 1};
    if (number.components == 1 && take_prefix(text, "ft"))
        return {LocationTokenKind::kAltitude, kMetresPerFoot};
    return take_hemisphere(text);
}

}  // namespace

Sexagesimal parse_sexagesimal(std::string_view text) {
    std::string_view rest = text;
    skip_blanks(rest);
    Sexagesimal angle;
    bool had_decimals = false;
    // The divisor runs 1, 60, 3600, so "30 12 36" gives 30 + 0.2 + 0.01 = 30.21. A component with
    // a decimal point is the last: of "30.5 12" only 30.5 is read.
    for (double divisor = 1; angle.components < 3 && !had_decimals && is_digit(char_at(rest, 0));
         divisor *= 60) {
        const PlainNumber number = parse_plain_number(rest);
        // Minutes or seconds above 60 reject the whole angle, while exactly 60 is accepted.
        if (angle.components > 0 && number.value > 60)
            return {};
        had_decimals = contains(rest.substr(0, number.consumed), '.');
        rest.remove_prefix(number.consumed);
        skip_blanks(rest);
        angle = {angle.value + number.value / divisor, angle.components + 1, text.size() - rest.size()};
    }
    return angle;
}

AngleText parse_hours_text(std::string_view text) {
    const Sexagesimal angle = parse_sexagesimal(text);
    // Three components are needed for hours: "6 30 0" becomes 97.5 degrees, while "6 30" stays 6.5
    // degrees.
    const double degrees = angle.components == 3 ? angle.value * 15 : angle.value;
    // Beyond 360 degrees `radians` is still filled in, so a caller must go by `consumed`.
    return {degrees * kRadiansPerDegree, degrees > 360 ? 0 : angle.consumed};
}

AngleText parse_signed_degrees_text(std::string_view text) {
    if (!text.starts_with('+') && !text.starts_with('-'))
        return {};
    const Sexagesimal angle = parse_sexagesimal(text.substr(1));
    const double sign = text[0] == '-' ? -1 : 1;
    return {sign * angle.value * kRadiansPerDegree, 1 + (angle.value > 90 ? 0 : angle.consumed)};
}

LocationToken parse_location_token(std::string_view text) {
    std::string_view rest = text;
    skip_blanks(rest);
    LocationToken token = take_hemisphere(rest);
    skip_altitude_word(rest);
    const Sexagesimal number = parse_sexagesimal(rest);
    rest.remove_prefix(number.consumed);
    // The letter may stand before or behind the number; a suffix is looked for only when none came
    // first. Until the return, `token.value` holds a sign or a unit factor: "W 70 30" gives -1 *
    // 70.5, "100 ft" gives 0.3048 * 100.
    if (token.kind == LocationTokenKind::kNone)
        token = take_suffix(rest, number);
    if (number.components == 0 || token.kind == LocationTokenKind::kNone)
        return {};
    take_prefix(rest, ",");
    return {token.kind, token.value * number.value, text.size() - rest.size()};
}

std::optional<StationRecord> parse_roving_location(std::string_view text) {
    // A failed token consumes 0, so the next call reads the same text again, and the check of
    // kinds below turns the place down.
    const LocationToken first = parse_location_token(text);
    const LocationToken second = parse_location_token(text.substr(first.consumed));
    const LocationToken third = parse_location_token(text.substr(first.consumed + second.consumed));
    const bool latitude_first = first.kind == LocationTokenKind::kLatitude;
    // A first token that is not a latitude is tried as the longitude, so two latitudes, or an
    // altitude in front, fail the check below.
    const LocationToken& lat = latitude_first ? first : second;
    const LocationToken& lon = latitude_first ? second : first;
    if (lat.kind != LocationTokenKind::kLatitude || lon.kind != LocationTokenKind::kLongitude)
        return std::nullopt;
    if (std::fabs(lat.value) > 90 || std::fabs(lon.value) > 360)
        return std::nullopt;
    // Without a third token that is an altitude the default applies; other text behind the two
    // coordinates is ignored.
    const double alt = third.kind == LocationTokenKind::kAltitude ? third.value : kDefaultAltitudeMetres;
    StationRecord station = geodetic_station(lon.value, lat.value, alt, kStationOnEarth);
    station.name = text;
    station.code = "Rov";
    return station;
}

}  // namespace zelvanor
