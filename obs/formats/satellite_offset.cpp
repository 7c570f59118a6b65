/*
 * Reads where a spacecraft was from the second line of its observation. Each of the three
 * components, in plain decimals or in a scaled base-62 form, is turned into AU, and the vector is
 * then rotated from equatorial to ecliptic axes. A fault does not stop the reading: the first one
 * is kept as the status while the numbers are still filled in, so callers have to look at the
 * status and not at the offset alone.
 */
#include "obs/formats/satellite_offset.h"

#include <algorithm>

#include "lib/frames/ecliptic.h"
#include "lib/orbits/base62.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "obs/formats/digit_run.h"
#include "obs/formats/plain_number.h"

namespace zelvanor {
namespace {

constexpr char kKilometres = '1';
constexpr char kAstronomicalUnits = '2';
// Counts the sign and the point as well as the digits.
constexpr std::size_t kShortestComponent = 7;
constexpr std::size_t kScaledDigits = 9;
constexpr double kLowestOrbitAu = 1.01 * kEarthRadiusAu;

/// Observers of occultations stand on the ground but report a geocentric offset under this code.
constexpr std::string_view kOccultationStation = "275";

struct Component {
    double value = 0;
    SatelliteOffsetStatus status = kOffsetUsable;
};

// A plain component has a digit, blank or point after its sign, so a letter there tells the two
// forms apart. All nine digits must be present.
bool is_scaled_form(std::string_view field) {
    const std::string_view digits = slice(field, 2);
    return char_at(field, 1) >= 'A' && char_at(field, 1) <= 'R' && digits.size() == kScaledDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return base62_value(c) >= 0; });
}

/// `number` is the component from its sign to its last digit.
SatelliteOffsetStatus check_decimal_point(std::string_view number, char units) {
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos)
        return kOffsetWithoutPoint;
    // Places count from the sign at 0: the point of "+ 1234.5" is at 6 and that of "+0.98765" at
    // 2. A point elsewhere suggests the wrong units.
    const bool in_place = units == kKilometres ? point >= 6 && point <= 10 : point == 2 || point == 3;
    return in_place ? kOffsetUsable : kOffsetMisplacedPoint;
}

Component read_component(std::string_view field, char units) {
    const char sign = char_at(field, 0);
    if (sign != '+' && sign != '-')
        return {parse_number_text(field), kOffsetWithoutSign};
    if (is_scaled_form(field))
        return {decode_scaled_base62(field), kOffsetUsable};

    const PlainNumber magnitude = parse_plain_number(slice(field, 1));
    const double value = sign == '-' ? -magnitude.value : magnitude.value;
    // Only what the parser consumed is judged, so text after the number does not make it look long
    // enough.
    const std::string_view number = slice(field, 0, 1 + magnitude.consumed);
    if (number.size() < kShortestComponent || std::none_of(number.begin(), number.end(), is_digit))
        return {value, kOffsetNotANumber};
    const SatelliteOffsetStatus status = check_decimal_point(number, units);
    if (status == kOffsetUsable && units == kKilometres && value == 0)
        return {value, kOffsetExactlyZero};
    return {value, status};
}

}  // namespace

double decode_scaled_base62(std::string_view text) {
    long double value = 0;  // 62^9 is beyond the whole numbers of a double
    for (const char digit : slice(text, 2, kScaledDigits))
        value = value * 62 + base62_value(digit);
    // 'A' divides by 1 and keeps the factor of 10, 'B' divides by 10 and cancels it.
    value = value * 10 / power_of_ten(char_at(text, 1) - 'A');
    return static_cast<double>(char_at(text, 0) == '-' ? -value : value);
}

SatelliteOffset parse_satellite_offset_line(std::string_view second_line) {
    SatelliteOffset result;
    const auto note_fault = [&](SatelliteOffsetStatus status) {
        if (result.status == kOffsetUsable)
            result.status = status;
    };
    const char units = column_char(second_line, kOffsetUnitsColumn);
    if (units != kKilometres && units != kAstronomicalUnits)
        note_fault(kOffsetUnknownUnits);

    Vec3 equatorial;
    for (int axis = 0; axis < 3; ++axis) {
        const Component component =
            read_component(column_text(second_line, kOffsetComponentColumns[axis]), units);
        note_fault(component.status);
        // An unknown unit is treated as kilometres.
        equatorial[axis] = units == kAstronomicalUnits ? component.value : component.value / kKmPerAu;
    }
    // Tested last, so it is reported only when the components themselves raised no fault.
    if (vec3_length(equatorial) < kLowestOrbitAu &&
        column_text(second_line, kStationColumns) != kOccultationStation)
        note_fault(kOffsetInsideEarth);
    result.offset = equatorial_to_ecliptic_j2000(equatorial);
    return result;
}

}  // namespace zelvanor
