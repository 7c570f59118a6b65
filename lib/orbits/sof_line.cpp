/*
 * Reads one orbit from a fixed-width text line whose layout is given by a template line with
 * columns separated by '|'. The template is split into columns, each with a code, a start and a
 * width, and the same offsets then cut the fields out of the data line. Layout and required
 * columns are checked before a field is read. The derived elements are computed once the whole
 * line is in, and only then is the orbit judged. A refusal is logged and gives an empty result.
 */
#include "lib/orbits/sof_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/bodies/body_masses.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/calendars.h"

namespace zelvanor {
namespace {

using enum SofColumnCode;

// The shortest width that can hold a one-letter code and the blank that ends it.
constexpr size_t kMinColumnWidth = 2;
constexpr size_t kMaxColumnWidth = 79;
constexpr size_t kDateDigits = 8;
constexpr double kDefaultSlope = 0.15;
constexpr double kEarliestEpoch = 2400000;

struct CodePrefix {
    std::string_view prefix;
    SofColumnCode code;
};

// The first matching row wins. No prefix here begins another, so the order is free; a new row that
// extends an existing prefix must come before it. The blank after a single letter keeps "e " from
// matching a longer word that starts with e.
constexpr CodePrefix kCodePrefixes[] = {
    {"N", kName},
    {"n_o", kObservationCount},
    {"n_u", kUsedCount},
    {"C ", kCentralBody},
    {"H ", kAbsMag},
    {"G ", kSlope},
    {"q ", kPerihelionDistance},
    {"e ", kEccentricity},
    {"i ", kInclination},
    {"a ", kMajorAxis},
    {"Q ", kAphelionDistance},
    {"o", kArgumentOfPerihelion},
    {"O", kAscendingNode},
    {"MA", kMeanAnomaly},
    {"MN", kNuclearMagnitude},
    {"MT", kTotalMagnitude},
    {"Tp", kPerihelionTime},
    {"Te", kEpoch},
    {"Tf", kFirstObservation},
    {"Tl", kLastObservation},
    {"Tw", kTimeWritten},
    {"r", kRms},
    {"A1", kA1},
    {"A2", kA2},
    {"A3", kA3},
};

constexpr SofColumnCode kRequiredCodes[] = {kPerihelionDistance, kEccentricity,  kPerihelionTime,
                                            kInclination,        kAscendingNode, kArgumentOfPerihelion};

SofColumnCode column_code(std::string_view text) {
    for (const CodePrefix& row : kCodePrefixes)
        if (text.starts_with(row.prefix))
            return row.code;
    return kUnknown;
}

// The search skips the first character, which belongs to the code. "i  .567" has its point at 3
// and gives 7 - 1 - 3 = 3 decimals; without a point the result is the width less one.
int column_decimals(std::string_view text) {
    const size_t point = text.find('.', 1);
    return static_cast<int>(text.size()) - 1 -
           (point == std::string_view::npos ? 0 : static_cast<int>(point));
}

bool is_well_formed(const SofColumn& column) {
    return column.text.size() >= kMinColumnWidth && column.text.size() <= kMaxColumnWidth;
}

// A line may stop before the template does. A column counts as present when the line reaches its
// start, even if the field is blank.
bool has_required_fields(std::string_view line, const std::vector<SofColumn>& columns) {
    return std::all_of(std::begin(kRequiredCodes), std::end(kRequiredCodes), [&](SofColumnCode code) {
        return std::any_of(columns.begin(), columns.end(), [&](const SofColumn& column) {
            return column.code == code && column.start < line.size();
        });
    });
}

void read_field(const SofColumn& column, std::string_view field, SofOrbit& orbit) {
    ElementsRecord& elements = orbit.elements;
    const double number = text_to_double(field);
    // clang-format off
    switch (column.code) {
        case kCentralBody:          elements.central_obj = text_to_int(field); break;
        case kAbsMag:               elements.abs_mag = number; break;
        case kSlope:                elements.slope_param = number; break;
        case kPerihelionDistance:   elements.q = number; break;
        case kEccentricity:         elements.ecc = number; break;
        case kInclination:          elements.incl = number * kRadiansPerDegree; break;
        case kArgumentOfPerihelion: elements.arg_per = number * kRadiansPerDegree; break;
        case kAscendingNode:        elements.asc_node = number * kRadiansPerDegree; break;
        case kPerihelionTime:       elements.perih_time = parse_sof_date(field); break;
        case kEpoch:                elements.epoch = parse_sof_date(field); break;
        case kFirstObservation:     orbit.arc.first_observation_jd = parse_sof_date(field); break;
        case kLastObservation:      orbit.arc.last_observation_jd = parse_sof_date(field); break;
        case kTimeWritten:          orbit.arc.written_jd = parse_sof_date(field); break;
        // The prefix table sends every code that begins with r here, so the full name is checked
        // before the value is stored.
        case kRms:                  if (column.text.starts_with("rms")) orbit.arc.rms = number; break;
        default:                    break;  // written for the human reader only
    }
    // clang-format on
}

/// A field that holds no date reads as less than one day.
bool describes_an_orbit(const ElementsRecord& elements) {
    // Comparisons with NaN are false, so a NaN in `q`, `ecc` or `perih_time` is refused as well.
    return elements.q > 0 && elements.ecc >= 0 && elements.perih_time >= 1 && is_finite(elements.perih_vec) &&
           std::isfinite(elements.t0) && std::isfinite(elements.angular_momentum);
}

// Returns nullopt so that a caller can log and leave in one statement. The slice is copied to a
// string because %s needs a terminating zero.
std::nullopt_t refuse(const char* reason, std::string_view line) {
    debug_log("Stored orbit '%s' not used: %s\n", std::string(slice(line, 0, 12)).c_str(), reason);
    return std::nullopt;
}

}  // namespace

std::vector<SofColumn> parse_sof_template(std::string_view template_line) {
    // As a signed char, a byte above 127 would be negative and would pass for a control character,
    // cutting the template short.
    const auto is_control = [](unsigned char c) { return c < ' '; };
    const std::string_view codes =
        slice(template_line, 0,
              std::find_if(template_line.begin(), template_line.end(), is_control) - template_line.begin());
    std::vector<SofColumn> columns;
    for (size_t start = 0; start < codes.size();) {
        const std::string_view text = slice(codes, start, codes.find('|', start) - start);
        columns.push_back({column_code(text), text, start, column_decimals(text)});
        // The extra 1 steps over the '|' and also keeps the loop moving past an empty column.
        // "Name |q  |e" gives starts of 0, 6 and 10.
        start += text.size() + 1;
    }
    return columns;
}

std::optional<SofOrbit> parse_sof_line(std::string_view line, std::string_view template_line) {
    const std::vector<SofColumn> columns = parse_sof_template(template_line);
    // An empty template passes this test, as there is no column to fail it, and is refused by the
    // next one.
    if (!std::all_of(columns.begin(), columns.end(), is_well_formed))
        return refuse("the table's first line is malformed", line);
    if (!has_required_fields(line, columns))
        return refuse("one of q, e, i, om, Om and Tp is missing", line);

    SofOrbit orbit;
    // Set before the fields are read, so that a slope column overrides it.
    orbit.elements.slope_param = kDefaultSlope;
    for (const SofColumn& column : columns)
        if (column.start < line.size())
            read_field(column, slice(line, column.start, column.text.size()), orbit);
    // Has to wait for the whole line, since the central body that selects the GM may stand in any
    // column.
    finish_orbit_elements(orbit.elements, body_gm(orbit.elements.central_obj));
    if (!describes_an_orbit(orbit.elements))
        return refuse("its elements are impossible", line);
    return orbit;
}

std::optional<ElementsRecord> parse_sof_line_simple(std::string_view line, std::string_view template_line) {
    const std::optional<SofOrbit> orbit = parse_sof_line(line, template_line);
    return orbit ? std::optional(orbit->elements) : std::nullopt;
}

// A missing epoch does not make parse_sof_line refuse the line, so this is a separate test; a
// field without a date reads as less than 1 and fails it.
bool has_usable_sof_epoch(const ElementsRecord& elements) {
    return elements.epoch > kEarliestEpoch;
}

double parse_sof_date(std::string_view field) {
    std::string_view rest = field;
    const std::optional<int> date = take_int(rest);
    if (!date)
        return 0;
    const double fraction =
        rest.starts_with('.') ? text_to_double(slice(rest, 0, rest.find_first_not_of("0123456789", 1))) : 0;
    // Unless exactly eight characters came before the fraction, there is no full date and the
    // result stays below 1.
    if (field.size() - rest.size() != kDateDigits)
        return fraction;
    // "20240115.25" splits into day 15, month 1 and year 2024. Julian days begin at noon, so half
    // a day comes off to reach midnight: 2460325 - 0.5 + 0.25 = 2460324.75.
    const int day_number =
        calendar_date_to_day(*date % 100, *date / 100 % 100, *date / 10000, kGregorianCalendar);
    return day_number - 0.5 + fraction;
}

}  // namespace zelvanor
