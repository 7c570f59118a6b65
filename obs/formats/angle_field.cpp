#include "obs/formats/angle_field.h"

#include <cmath>
#include <cstdint>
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

/// Whole units, then minutes from `minutes_at` and seconds three characters further on.
AngleField read_with_seconds(std::string_view field, std::size_t minutes_at, int form) {
    const std::size_t seconds_at = minutes_at + 3;
    const int decimals = decimals_at(field, seconds_at + 3);
    const double value = parse_number_text(field) + parse_number_text(slice(field, minutes_at)) / 60 +
                         parse_number_text(slice(field, seconds_at)) / 3600;
    return {value, form + decimals, 1 / power_of_ten(decimals)};
}

AngleField read_with_minutes(std::string_view field) {
    const int decimals = decimals_at(field, 6);
    const double value = parse_number_text(field) + parse_number_text(slice(field, 3)) / 60;
    return {value, kMinutesForm - decimals, 60 / power_of_ten(decimals)};
}

AngleField read_decimal(std::string_view field, std::size_t point_at, int form) {
    const int decimals = decimals_at(field, point_at + 1);
    return {parse_number_text(field), form + decimals, 3600 / power_of_ten(decimals)};
}

AngleField read_packed_digits(std::string_view field) {
    const auto pair_at = [&](std::size_t offset) { return leading_digits(slice(field, offset, 2)).value; };
    const DigitRun decimals = leading_digits(slice(field, kPackedWholeDigits));
    const double seconds = pair_at(4) + decimals.as_fraction();
    return {pair_at(0) + pair_at(2) / 60 + seconds / 3600, kPackedForm + decimals.count,
            1 / power_of_ten(decimals.count)};
}

AngleField degrees_to_hours(AngleField angle) {
    return {angle.value / kDegreesPerHour, angle.precision, angle.resolution / kDegreesPerHour};
}

AngleField read_unsigned_field(std::string_view field, bool had_sign) {
    const int digits = leading_digits(field).count;
    if (digits == 2 && char_at(field, 2) == ' ') {
        const bool has_seconds = char_at(field, 5) == ' ' && is_digit(char_at(field, 7));
        return has_seconds ? read_with_seconds(field, 3, kSecondsForm) : read_with_minutes(field);
    }
    if (char_at(field, 2) == '.')
        return read_decimal(field, 2, kDecimalForm);
    if (char_at(field, 3) == '.')
        return degrees_to_hours(read_decimal(field, 3, kDecimalDegreesForm));
    if (digits >= kFewestPackedDigits)
        return read_packed_digits(field);
    if (digits == 3 && char_at(field, 3) == ' ' && !had_sign)
        return degrees_to_hours(read_with_seconds(field, 4, kDegreesSecondsForm));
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

/// Some surveys count the hours of a right ascension from -12 to 12 and sign the hours alone, so that
/// "-2 54 23.498" is -2 h + 54 m 23.498 s, that is 22 54 23.498. The sign takes the first column, which
/// leaves a single digit for the hours. In a decimal form the sign belongs to the whole number.
AngleField read_right_ascension_after_minus(std::string_view field) {
    const bool single_digit_hours = leading_digits(field).count == 1 && char_at(field, 1) == ' ';
    const std::string text = single_digit_hours ? '0' + std::string(field) : std::string(field);
    AngleField angle = read_unsigned_field(text, true);
    if (angle.precision == kUnreadableAngle)
        return angle;
    const double signed_part =
        is_sexagesimal_form(angle.precision) ? leading_digits(slice(text, 0, 2)).value : angle.value;
    angle.value = kHoursPerDay - signed_part + (angle.value - signed_part);
    if (angle.value >= kHoursPerDay)  // "-0 30": the half hour after 0 h
        angle.value -= kHoursPerDay;
    return angle;
}

AngleField parse_right_ascension_field(std::string_view text) {
    if (char_at(text, 0) == '-')
        return read_right_ascension_after_minus(slice(text, 1, kFieldWidth));
    return parse_angle_field(text);
}

}  // namespace

AngleField parse_angle_field(std::string_view text) {
    const char sign = char_at(text, 0);
    const bool has_sign = sign == '+' || sign == '-';
    AngleField angle = read_unsigned_field(slice(text, has_sign ? 1 : 0, kFieldWidth), has_sign);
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
