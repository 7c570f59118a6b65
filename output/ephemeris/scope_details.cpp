/*
 * Reads a telescope's settings from the text of a scope file and tests directions against its
 * pointing limits and horizon outline. load_scope_json walks the lines with a shrinking span and
 * hands each line of an open section to apply_line, which may take further lines from the same
 * span for an outline. Values overwrite what the caller's structure holds, so where two sections
 * name a field, the one later in the file wins.
 */
#include "output/ephemeris/scope_details.h"

#include <cmath>
#include <span>
#include <string>

#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kDefaultSite = "500";
constexpr std::string_view kPointPrefix = "Point: ";

// Each row ties a file key to the member it sets. apply_line tries every row on every line, so
// several members on one JSON line are all found, and a new numeric setting needs just a row here.
constexpr struct {
    std::string_view key;
    double ScopeDetails::*field;
} kNumberKeys[] = {
    {"Primary", &ScopeDetails::primary_diam},
    {"Obstruction", &ScopeDetails::obstruction_diam},
    {"Aperture", &ScopeDetails::aperture},
    {"FWHM", &ScopeDetails::fwhm},
    {"QE", &ScopeDetails::qe},
    {"ReadNoise", &ScopeDetails::readnoise},
    {"PixelSize", &ScopeDetails::pixel_size},
    {"SkyBrightness", &ScopeDetails::zenith_sky_brightness},
    {"MinAlt", &ScopeDetails::min_alt},
    {"MaxAlt", &ScopeDetails::max_alt},
    {"MinDec", &ScopeDetails::min_dec},
    {"MaxDec", &ScopeDetails::max_dec},
    {"MinHA", &ScopeDetails::min_ha},
    {"MaxHA", &ScopeDetails::max_ha},
    {"MinElong", &ScopeDetails::min_elong},
    {"MaxElong", &ScopeDetails::max_elong},
};

using Lines = std::span<const std::string>;

// The span must not be empty. It is the caller's own, so lines taken for an outline are gone from
// the main loop too. The view returned points into the caller's strings and lives as long as they
// do.
std::string_view take_line(Lines& lines) {
    const std::string& line = lines.front();
    lines = lines.subspan(1);
    return line;
}

// Relies on take_double to cut the number it reads off the front of the line. Where none starts,
// one character is dropped and the next is tried, which skips brackets, commas and words.
void append_numbers(std::vector<double>& numbers, std::string_view line) {
    while (!line.empty()) {
        if (const std::optional<double> number = take_double(line))
            numbers.push_back(*number);
        else
            line.remove_prefix(1);
    }
}

/// No outline unless the numbers make two or more whole points.
std::vector<HorizonPoint> horizon_from(const std::vector<double>& numbers) {
    std::vector<HorizonPoint> points;
    // The numbers alternate azimuth and altitude: 10, 20, 30, 40 make the points (10, 20) and (30,
    // 40), while an odd count gives no outline at all.
    if (numbers.size() >= 4 && numbers.size() % 2 == 0)
        for (size_t i = 0; i < numbers.size(); i += 2)
            points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

std::vector<HorizonPoint> take_json_horizon(Lines& lines) {
    std::vector<double> numbers;
    for (bool closed = false; !closed && !lines.empty();) {
        const std::string_view line = take_line(lines);
        // Without a bracket, find gives npos and substr keeps the whole line. With one, numbers
        // after it are ignored, and that line is the last one taken.
        append_numbers(numbers, line.substr(0, line.find(']')));
        closed = contains(line, ']');
    }
    return horizon_from(numbers);
}

std::vector<HorizonPoint> take_plain_horizon(Lines& lines) {
    std::vector<double> numbers;
    bool all_points_whole = true;
    while (!lines.empty()) {
        const std::string_view line = take_line(lines);
        if (line.starts_with("Horizon"))
            break;
        if (!line.starts_with(kPointPrefix))
            continue;
        // A point line has to add two numbers. "Point: 10 20 5" is cut back to 10 and 20; "Point:
        // 10" is padded to keep the pairs aligned, but clears the flag, which voids the whole
        // outline.
        const size_t wanted = numbers.size() + 2;
        append_numbers(numbers, line);
        all_points_whole = all_points_whole && numbers.size() >= wanted;
        numbers.resize(wanted);
    }
    return all_points_whole ? horizon_from(numbers) : std::vector<HorizonPoint>();
}

/// A horizon outline goes on in the `following` lines, which are then taken too.
void apply_line(std::string_view line, Lines& following, ScopeDetails& scope) {
    if (const auto value = json_value_of(line, "Filter"))
        scope.filter = char_at(*value, 0);
    for (const auto& [key, field] : kNumberKeys)
        if (const auto value = json_value_of(line, key))
            scope.*field = text_to_double(*value);
    if (contains(line, "\"Horizon\"") && !contains(line, ']'))
        scope.horizon = take_json_horizon(following);
    else if (line.starts_with("Horizon start"))
        scope.horizon = take_plain_horizon(following);
    // Repeated after each applied line, so the working brightness follows the zenith value even in
    // a section that does not name it.
    scope.sky_brightness = scope.zenith_sky_brightness;
}

bool opens_site_section(std::string_view line, std::string_view site_code) {
    return json_value_of(line, site_code) || line.starts_with("Site: " + std::string(site_code));
}

}  // namespace

// The result is a view into the line and keeps what trails the value: `"Filter": "V",` gives
// `V",`. The quotes and colon around the key stop it from matching inside a longer name.
std::optional<std::string_view> json_value_of(std::string_view line, std::string_view key) {
    if (line.starts_with(key) && slice(line, key.size(), 2) == ": ")
        return slice(line, key.size() + 2);
    const std::string quoted_key = '"' + std::string(key) + "\":";
    const size_t found = line.find(quoted_key);
    if (found == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = trim(slice(line, found + quoted_key.size()));
    return slice(value, value.starts_with('"') ? 1 : 0);
}

ScopeSource load_scope_json(std::string_view site_code, std::string_view file_text,
                            ScopeDetails& scope_details) {
    // No key sets the air mass, so it goes back to its default here, even when no section is
    // found.
    scope_details.airmass = ScopeDetails().airmass;
    ScopeSource source = ScopeSource::kNoConfigFound;
    bool in_section = false;
    const std::vector<std::string> all_lines = split_lines(file_text);
    for (Lines lines = all_lines; !lines.empty();) {
        const std::string_view line = take_line(lines);
        // The default is tested first, so a request for site "500" itself reports kDefaultSection.
        const bool opens_default = json_value_of(line, kDefaultSite).has_value();
        if (opens_default || opens_site_section(line, site_code)) {
            source = opens_default ? ScopeSource::kDefaultSection : ScopeSource::kSiteSection;
            in_section = true;
        } else if (line.starts_with("Site: ")) {
            in_section = false;
        }
        if (in_section)
            apply_line(line, lines, scope_details);
        // Checked after the line is applied, so a last member that shares its line with the brace
        // still counts.
        if (contains(line, '}'))
            in_section = false;
    }
    return source;
}

bool horizon_altitude_at(double altitude, double azimuth, const ScopeDetails& scope_details) {
    if (altitude < scope_details.min_alt || altitude > scope_details.max_alt)
        return true;
    // Blocked when the outline passes overhead an odd number of times.
    const std::vector<HorizonPoint>& outline = scope_details.horizon;
    bool blocked = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const HorizonPoint& from = outline[i];
        // The modulus joins the last point to the first, which closes the outline.
        const HorizonPoint& to = outline[(i + 1) % outline.size()];
        // Signed differences from -180 to 180 carry an edge across north. For azimuth 0 and an
        // edge from 350 to 10 they are 10 and -10, so the crossing lies at 10 / 20, halfway. At
        // azimuth 180 the same edge gives -170 and 170, and the 180-degree test rejects it. Zero
        // counts as positive, so a corner shared by two edges is not counted twice.
        const double past_from = std::remainder(azimuth - from.azimuth, 360);
        const double past_to = std::remainder(azimuth - to.azimuth, 360);
        const bool spans_azimuth = (past_from < 0) != (past_to < 0) && std::fabs(past_from - past_to) < 180;
        if (spans_azimuth &&
            altitude < std::lerp(from.altitude, to.altitude, past_from / (past_from - past_to)))
            blocked = !blocked;
    }
    return blocked;
}

}  // namespace zelvanor
