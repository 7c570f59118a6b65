/*
 * Writes a satellite record as the two lines of a TLE. Both begin with the same catalogue number;
 * the middle then holds either drag terms and mean elements or, for the state vector type,
 * position and velocity in base 36. Every field has a fixed width, so that the two middles are
 * equally long and the closing fields land in the same columns. The checksum comes last because it
 * covers all that stands before it.
 */
#include "output/elements/tle_text.h"

#include <cmath>

#include "lib/frames/angles.h"
#include "lib/frames/vector3.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kBase64Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-";
constexpr std::string_view kAlpha5Digits = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kNonDecimalDigits = 54;
constexpr int kFirstBase64Number = 340'000;
// The first base-64 form has 64⁴ · 54 = 905,969,664 numbers, which start at 340,000.
constexpr int kFirstMixedNumber = 906'309'664;
constexpr double kVelocityScale = 10'000;
constexpr double kRevolutionsPerDay = kMinutesPerDay / kTwoPi;  ///< in one radian per minute

// Fills from the right and drops what does not fit: 123456 in base 10 with four digits is "3456".
// The value must not be negative.
std::string digits_in_base(long value, int base, size_t count) {
    std::string digits(count, '0');
    for (size_t i = count; i-- > 0; value /= base)
        digits[i] = kBase64Digits[value % base];
    return digits;
}

/// Five characters: decimal, then Alpha-5, then two base-64 forms that a non-decimal digit in the last or
/// the last but one place tells apart from those.
std::string catalogue_number_text(int number) {
    const auto marked = [](int value, size_t leading_digits) {
        // Adding 10 keeps the last character clear of the decimal digits. Thus 123,456 is "C3456",
        // 340,000 is "0000A" and 906,309,664 is "000A0".
        return digits_in_base(value / kNonDecimalDigits, 64, leading_digits) +
               kBase64Digits[value % kNonDecimalDigits + 10];
    };
    if (number < kFirstBase64Number)
        return kAlpha5Digits[number / 10'000] + digits_in_base(number, 10, 4);
    if (number < kFirstMixedNumber)
        return marked(number - kFirstBase64Number, 4);
    return marked((number - kFirstMixedNumber) / 10, 3) + digits_in_base(number - kFirstMixedNumber, 10, 1);
}

/// Two digits of the year, then the day of the year (1.0 is January 1, 0h).
std::string epoch_text(double jd) {
    constexpr double kDayZeroOf1900 = 2415019.5;
    constexpr int kLastYear = 200;
    const double days = jd - kDayZeroOf1900;
    // Dividing by 365 may land a year too late but not too early, so the search runs downwards.
    // For 1999 December 31, 36524 days give year 100 with day 0, and the next step finds year 99,
    // day 365. A date outside the years covered gets the fixed text below.
    for (int year = std::min(saturating_int(days / 365), kLastYear + 1); year >= 0; --year) {
        const int leap_days = (year - 1) / 4;
        const double day_of_year = days - (365 * year + leap_days);
        if (day_of_year >= 1 && year > kLastYear)
            break;
        if (day_of_year >= 1)
            return format_text("%02d%012.8f", year % 100, day_of_year);
    }
    return "56000.00000000";
}

std::string drag_fields(const TleRecord& record) {
    // The record counts in radians and minutes: one factor turns radians per minute into
    // revolutions per day, the other takes the remaining "per minute" to "per day".
    const double ndot = record.ndot_term * kRevolutionsPerDay * kMinutesPerDay;
    const double nddot = record.nddot_term * kRevolutionsPerDay * square(kMinutesPerDay);
    return format_text("%c.%08ld %s %s ", ndot < 0 ? '-' : ' ', std::lround(std::fabs(ndot) * 1e8),
                       format_tle_exponent_field(nddot).c_str(),
                       format_tle_exponent_field(record.bstar).c_str());
}

std::string element_fields(const TleRecord& record) {
    const auto degrees = [](double angle) { return angle_0_to_2pi(angle) * kDegreesPerRadian; };
    // The eccentricity has an implied decimal point: 0.0012345 becomes "0012345".
    return format_text("%08.4f %08.4f %07ld %08.4f %08.4f %011.8f", degrees(record.inclination),
                       degrees(record.ascending_node), std::lround(record.eccentricity * 1e7),
                       degrees(record.arg_perigee), degrees(record.mean_anomaly),
                       record.mean_motion * kRevolutionsPerDay);
}

std::string base36_fields(const Vec3& values) {
    const auto field = [](double value) {
        return (value < 0 ? '-' : '+') + digits_in_base(saturating_int<long>(std::fabs(value)), 36, 8);
    };
    return field(values.x) + ' ' + field(values.y) + ' ' + field(values.z);
}

std::string with_checksum(const std::string& line) {
    int sum = 0;
    // Digits count at their value, a minus as 1 and all else as 0.
    for (const char c : line)
        sum += is_digit(c) ? c - '0' : c == '-' ? 1 : 0;
    return format_text("%s%d\r\n", line.c_str(), sum % 10);
}

}  // namespace

std::string format_tle_exponent_field(double value) {
    // The cut-off at 1e-10 keeps negative exponents to a single digit.
    if (!std::isfinite(value) || std::fabs(value) < 1e-10)
        return " 00000-0";
    const std::string scientific = format_text("%.4e", std::fabs(value));  // d.dddde+xx
    // The field has its decimal point before the first digit, hence the 1 added: 0.00012345 prints
    // as "1.2345e-04" and becomes " 12345-3".
    const int exponent = text_to_int(slice(scientific, 7)) + 1;
    return format_text("%c%c%.4s%c%d", value < 0 ? '-' : ' ', scientific[0], &scientific[2],
                       exponent > 0 ? '+' : '-', std::abs(exponent));
}

std::string write_tle(const TleRecord& record) {
    const std::string number = catalogue_number_text(std::max(record.norad_number, 0));
    std::string first = format_text("1 %s%c %-8.8s %s ", number.c_str(), record.classification,
                                    record.intl_designator.c_str(), epoch_text(record.epoch).c_str());
    std::string second = "2 " + number + ' ';
    if (record.ephemeris_type == kStateVectorType) {
        // For this type the six element fields carry the state instead, position in the first
        // three and velocity in the last three.
        const Vec3 velocity{record.arg_perigee, record.mean_anomaly, record.mean_motion};
        first += base36_fields({record.inclination, record.ascending_node, record.eccentricity});
        constexpr size_t kStateColumn = 33;
        // Column 33 is where the first line's position starts too. The velocity is scaled up
        // because the base-36 fields hold whole numbers only.
        overwrite_at(second, kStateColumn, base36_fields(velocity * kVelocityScale) + ' ');
    } else {
        first += drag_fields(record);
        second += element_fields(record);
    }
    append_format(first, "%c %4d", record.ephemeris_type, record.element_set_number);
    append_format(second, "%5d", record.revolution_number);
    return with_checksum(first) + with_checksum(second);
}

}  // namespace zelvanor
