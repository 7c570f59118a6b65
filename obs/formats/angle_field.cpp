#include "obs/formats/angle_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "obs/formats/digit_run.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/plain_number.h"

namespace zelvanor {
namespace {

constexpr std::size_t kFieldWidth = 12;
constexpr double kDegreesPerHour = 15;
constexpr int kPackedWholeDigits = 6;  // HHMMSS
constexpr int kFewestPackedDigits = 8;
constexpr double kLargestWritableValue = 1000;
constexpr double kSixtiethsPerUnit = 60;  // minutes per hour or degree, seconds per minute
constexpr double kLargestSignedHours = 12;
/// Where the parts begin within the field: minutes after two digits of hours or three of degrees, and
/// seconds three characters on.
constexpr std::size_t kMinutesAt = 3;
constexpr std::size_t kMinutesAfterDegreesAt = 4;
constexpr std::size_t kSecondsAfterMinutes = 3;

// The precision codes of the forms, without decimals.
constexpr int kSecondsForm = 0;
constexpr int kMinutesForm = -1;
constexpr int kDecimalForm = 100;
constexpr int kDecimalDegreesForm = 200;
constexpr int kPackedForm = 306;
constexpr int kDegreesSecondsForm = 400;

int decimals_at(std::string_view field, std::size_t offset) {
    return leading_digits(slice(field, offset)).count;
}

/// A field as read. `whole` is its leading number in hours: the whole hours, the whole degrees over 15,
/// or the whole value of a decimal form.
struct ReadAngle {
    AngleField angle;
    double whole = 0;
};

/// A part below the last counts up to 60; the last may be 60 itself, as a writer that rounds 59.996 to
/// two decimals without carrying writes it.
bool are_sixtieths(double part_below_last, double last_part) {
    return part_below_last < kSixtiethsPerUnit && last_part <= kSixtiethsPerUnit;
}

/// Whole units, then minutes from `minutes_at` and seconds three characters further on.
ReadAngle read_with_seconds(std::string_view field, std::size_t minutes_at, int form) {
    const std::size_t seconds_at = minutes_at + kSecondsAfterMinutes;
    const int decimals = decimals_at(field, seconds_at + 3);
    const double whole = parse_number_text(field);
    const double minutes = parse_number_text(slice(field, minutes_at));
    const double seconds = parse_number_text(slice(field, seconds_at));
    if (!are_sixtieths(minutes, seconds))
        return {};
    return {{whole + minutes / 60 + seconds / 3600, form + decimals, 1 / power_of_ten(decimals)}, whole};
}

ReadAngle read_with_minutes(std::string_view field) {
    const int decimals = decimals_at(field, kMinutesAt + kSecondsAfterMinutes);
    const double whole = parse_number_text(field);
    const double minutes = parse_number_text(slice(field, kMinutesAt));
    if (!are_sixtieths(0, minutes))
        return {};
    return {{whole + minutes / 60, kMinutesForm - decimals, 60 / power_of_ten(decimals)}, whole};
}

ReadAngle read_decimal(std::string_view field, std::size_t point_at, int form) {
    const int decimals = decimals_at(field, point_at + 1);
    const double value = parse_number_text(field);
    return {{value, form + decimals, 3600 / power_of_ten(decimals)}, value};
}

ReadAngle read_packed_digits(std::string_view field) {
    const auto pair_at = [&](std::size_t offset) { return leading_digits(slice(field, offset, 2)).value; };
    const DigitRun decimals = leading_digits(slice(field, kPackedWholeDigits));
    const double seconds = pair_at(4) + decimals.as_fraction();
    if (!are_sixtieths(pair_at(2), seconds))
        return {};
    return {{pair_at(0) + pair_at(2) / 60 + seconds / 3600, kPackedForm + decimals.count,
             1 / power_of_ten(decimals.count)},
            pair_at(0)};
}

ReadAngle degrees_to_hours(ReadAngle read) {
    const AngleField& angle = read.angle;
    return {{angle.value / kDegreesPerHour, angle.precision, angle.resolution / kDegreesPerHour},
            read.whole / kDegreesPerHour};
}

/// Some writers put a minus before a minute or second that rounds to zero ("11 13 -0.000"), and minus zero
/// is zero. No writer puts any other sign after the front of the field. `parts` are where its minutes and
/// seconds begin.
bool signs_are_minus_zeros(std::string_view field, std::initializer_list<std::size_t> parts) {
    for (std::size_t at = field.find_first_of("+-"); at != std::string_view::npos;
         at = field.find_first_of("+-", at + 1)) {
        const bool starts_a_part = std::find(parts.begin(), parts.end(), at) != parts.end();
        const bool is_zero = is_digit(char_at(field, at + 1)) && parse_number_text(slice(field, at)) == 0;
        if (field[at] != '-' || !starts_a_part || !is_zero)
            return false;
    }
    return true;
}

/// The field after its sign, if any.
ReadAngle read_unsigned_field(std::string_view field, bool had_sign) {
    const int digits = leading_digits(field).count;
    if (digits == 2 && char_at(field, 2) == ' ') {
        const bool has_seconds = char_at(field, 5) == ' ' && is_digit(char_at(field, 7));
        if (has_seconds)
            return signs_are_minus_zeros(field, {kMinutesAt, kMinutesAt + kSecondsAfterMinutes})
                       ? read_with_seconds(field, kMinutesAt, kSecondsForm)
                       : ReadAngle{};
        return signs_are_minus_zeros(field, {kMinutesAt}) ? read_with_minutes(field) : ReadAngle{};
    }
    if (digits == 3 && char_at(field, 3) == ' ' && !had_sign)
        return signs_are_minus_zeros(field,
                                     {kMinutesAfterDegreesAt, kMinutesAfterDegreesAt + kSecondsAfterMinutes})
                   ? degrees_to_hours(read_with_seconds(field, kMinutesAfterDegreesAt, kDegreesSecondsForm))
                   : ReadAngle{};
    if (!signs_are_minus_zeros(field, {}))
        return {};
    if (char_at(field, 2) == '.')
        return read_decimal(field, 2, kDecimalForm);
    if (char_at(field, 3) == '.')
        return degrees_to_hours(read_decimal(field, 3, kDecimalDegreesForm));
    if (digits >= kFewestPackedDigits)
        return read_packed_digits(field);
    return {};
}

/// How the codes from `first_code` to `last_code` are written.
struct WrittenForm {
    int first_code;
    int last_code;
    int code_without_decimals;
    int sixtieths;  ///< 0, 1 (minutes) or 2 (minutes and seconds)
    bool in_degrees;
    bool packed;
};

constexpr WrittenForm kWrittenForms[] = {
    {0, 9, kSecondsForm, 2, false, false},     {-7, -1, kMinutesForm, 1, false, false},
    {100, 116, kDecimalForm, 0, false, false}, {200, 215, kDecimalDegreesForm, 0, true, false},
    {307, 312, kPackedForm, 2, false, true},   {400, 402, kDegreesSecondsForm, 2, true, false},
};

const WrittenForm* find_written_form(int precision) {
    for (const WrittenForm& form : kWrittenForms)
        if (precision >= form.first_code && precision <= form.last_code)
            return &form;
    return nullptr;
}

/// Rounds once, in units of the last digit, so that a carry reaches the minutes and the hours.
std::optional<std::string> write_in_form(double value, const WrittenForm& form, int decimals) {
    const auto per_last_part = static_cast<std::uint64_t>(power_of_ten(decimals));
    const unsigned parts_per_whole = form.sixtieths == 2 ? 3600 : form.sixtieths == 1 ? 60 : 1;
    const long double wholes = value * static_cast<long double>(form.in_degrees ? kDegreesPerHour : 1);
    const long double rounded = wholes * parts_per_whole * per_last_part + 0.5L;
    if (rounded < 0)
        return std::nullopt;
    const auto units = static_cast<std::uint64_t>(rounded);
    const auto parts = static_cast<unsigned>(units / per_last_part);

    std::string text = format_text(form.in_degrees ? "%03u" : "%02u", parts / parts_per_whole);
    for (unsigned size = parts_per_whole / 60; size > 0; size /= 60)
        append_format(text, form.packed ? "%02u" : " %02u", parts / size % 60);
    if (decimals > 0)
        append_format(text, form.packed ? "%0*llu" : ".%0*llu", decimals,
                      static_cast<unsigned long long>(units % per_last_part));
    return text;
}

/// The forms that turn degrees into hours make no sense for a declination.
bool is_declination_form(int precision) {
    const WrittenForm* form = find_written_form(precision);
    return form && !form->in_degrees;
}

bool is_sexagesimal_form(int precision) {
    return precision < kDecimalForm || precision >= kPackedForm;
}

bool is_readable(const ReadAngle& read) {
    return read.angle.precision != kUnreadableAngle;
}

/// Within a day, where 24 h itself is a writer's rounding of 23 59 59.999... and stands for 0 h.
AngleField within_a_day(AngleField angle) {
    if (angle.value >= kHoursPerDay)
        angle.value -= kHoursPerDay;
    return angle;
}

/// Some surveys count the hours of a right ascension from -12 to 12 and sign the hours alone, so that
/// "-2 54 23.498" is -2 h + 54 m 23.498 s, that is 22 54 23.498. The sign takes the first column, which
/// leaves a single digit for the hours. Such a writer puts a value of -0.1 h under -1 h, so "-0 30" could
/// only come from one that cut toward zero and meant 23 30: it is refused. In a decimal form the sign
/// belongs to the whole number.
AngleField read_right_ascension_after_minus(std::string_view field) {
    const bool single_digit_hours = leading_digits(field).count == 1 && char_at(field, 1) == ' ';
    const std::string text = single_digit_hours ? '0' + std::string(field) : std::string(field);
    const ReadAngle read = read_unsigned_field(text, true);
    const bool minus_zero = is_sexagesimal_form(read.angle.precision) && read.whole == 0;
    if (!is_readable(read) || read.whole > kLargestSignedHours || minus_zero)
        return {};
    AngleField angle = read.angle;
    angle.value = kHoursPerDay - read.whole + (angle.value - read.whole);
    return within_a_day(angle);
}

AngleField parse_right_ascension_field(std::string_view text) {
    if (char_at(text, 0) == '-')
        return read_right_ascension_after_minus(slice(text, 1, kFieldWidth));
    const bool has_plus = char_at(text, 0) == '+';
    const ReadAngle read = read_unsigned_field(slice(text, has_plus ? 1 : 0, kFieldWidth), has_plus);
    const bool past_a_day = read.whole >= kHoursPerDay && read.angle.value != kHoursPerDay;
    return is_readable(read) && !past_a_day ? within_a_day(read.angle) : AngleField{};
}

}  // namespace

AngleField parse_angle_field(std::string_view text) {
    const char sign = char_at(text, 0);
    const bool has_sign = sign == '+' || sign == '-';
    AngleField angle = read_unsigned_field(slice(text, has_sign ? 1 : 0, kFieldWidth), has_sign).angle;
    if (sign == '-')
        angle.value = -angle.value;
    return angle;
}

ObservedPosition extract_observation_ra_dec(std::string_view line) {
    const AngleField ra = parse_right_ascension_field(column_text(line, kRaColumns));
    const AngleField dec = parse_angle_field(column_text(line, kDecColumns));
    const bool ra_readable = ra.precision != kUnreadableAngle;
    const bool dec_readable = is_declination_form(dec.precision) && std::fabs(dec.value) <= 90;
    return {.status = (ra_readable ? 0 : -1) + (dec_readable ? 0 : -2),
            .ra = ra.value * kRadiansPerHour,
            .dec = dec.value * kRadiansPerDegree,
            .ra_precision = ra.precision,
            .dec_precision = dec.precision,
            .ra_resolution = ra.resolution * kDegreesPerHour,
            .dec_resolution = dec.resolution};
}

std::string format_angle_field(double value, int precision) {
    std::string text = "?";
    if (std::fabs(value) < kLargestWritableValue) {
        std::optional<std::string> written;
        if (const WrittenForm* form = find_written_form(precision))
            written = write_in_form(value, *form, std::abs(precision - form->code_without_decimals));
        text = written ? *written : format_text("?%.5f", value);
    }
    if (text.size() < kFieldWidth)
        text.resize(kFieldWidth, ' ');
    return text;
}

std::string format_signed_angle_field(double value, int precision) {
    return (value < 0 ? '-' : '+') + format_angle_field(std::fabs(value), precision);
}

}  // namespace zelvanor
