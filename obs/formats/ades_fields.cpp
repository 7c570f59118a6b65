/*
 * Rewrites ADES values, one at a time, into the fixed columns of a line. Angles, offsets and radar
 * values go through read_decimal, which keeps the number of written decimals beside the value, so
 * that angles and offsets can be written with the precision they came with. Where the columns
 * cannot hold everything, times, angles and magnitudes also return a full value, while spacecraft
 * offsets change to a base-62 form. References use the same base-62 digits once their numbers
 * outgrow the decimal forms. The functions share no changing state and need no order of calls.
 */
#include "obs/formats/ades_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "lib/orbits/base62.h"
#include "lib/support/constants.h"
#include "lib/support/text.h"
#include "lib/time/time_parse.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {

namespace {

constexpr int kMaxAngleDecimals = 8;

struct DecimalNumber {
    long double value = 0;
    int decimals = 0;  ///< as written
};

std::optional<DecimalNumber> read_decimal(std::string_view text) {
    // An exponent hides how many decimals are meant, so such numbers count as having 13; that
    // always sends an offset to the base-62 form.
    constexpr int kDecimalsOfExponentForm = 13;
    std::string_view rest = text;
    const std::optional<long double> value = take_long_double(rest);
    if (!value || !rest.empty())
        return std::nullopt;
    if (contains(text, 'e') || contains(text, 'E'))
        return DecimalNumber{*value, kDecimalsOfExponentForm};
    const std::size_t point = text.find('.');
    return DecimalNumber{*value,
                         point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1)};
}

/// The size of a number with `whole_digits` places, zero-padded, and always a point.
std::string fixed_point(long double value, int whole_digits, int decimals) {
    // The # flag keeps the point even without decimals: 12 with three whole digits becomes "012.".
    // The sign is lost here, so callers add it.
    return format_text("%#0*.*Lf", whole_digits + 1 + decimals, decimals, std::fabs(value));
}

AdesColumns angle_columns(const DecimalNumber& angle, const std::string& sign, int whole_digits) {
    const std::string full = sign + fixed_point(angle.value, whole_digits, angle.decimals);
    if (angle.decimals < kMaxAngleDecimals)
        return {full};
    return {sign + fixed_point(angle.value, whole_digits, kMaxAngleDecimals), full};
}

AdesColumns julian_day_columns(long double days_from_j2000) {
    const long double jd = days_from_j2000 + kJ2000;
    if (jd < 1e6 || jd >= 9e6)
        return {};
    return {format_text("%.9Lf", jd), format_text("%.15Lf", days_from_j2000)};
}

bool is_iso_time(std::string_view text) {
    return text.size() > 13 && is_all_digits(text.substr(0, 4)) && text[4] == '-' && text[7] == '-' &&
           text[10] == 'T' && text[13] == ':';
}

AdesColumns iso_time_columns(std::string_view time) {
    const char century = base62_char(text_to_int(time.substr(0, 2)));
    // H to K are the centuries 17 to 20, so the years 1700 to 2099 can be packed; other years are
    // written as a Julian Day.
    const bool has_century_letter = century >= 'H' && century <= 'K';
    std::string packed(1, century);
    // Dashes, colons and the decimal point go, and T becomes a colon: "2025-07-28T12:34:56"
    // becomes "K250728:123456".
    for (const char c : time.substr(2))
        if (is_digit(c) || c == 'T')
            packed += c == 'T' ? ':' : c;
    if (has_century_letter && packed.size() <= kTimeColumns.width())
        return {packed};
    const ParsedTimeJ2000 exact = parse_time_text_j2000(0, time, kTypedDateFlags);
    if (!exact.ok())
        return {};
    AdesColumns columns = julian_day_columns(exact.days);
    if (has_century_letter)
        columns.text = packed.substr(0, kTimeColumns.width());
    return columns;
}

// Fills from the right, so small numbers get leading zeros. `value` must not be negative, and
// places beyond `count` are lost, which is why scaled_base62 stays under 62^9.
std::string base62_digits(std::int64_t value, std::size_t count) {
    std::string digits(count, '0');
    for (; count > 0; value /= 62)
        digits[--count] = base62_char(static_cast<int>(value % 62));
    return digits;
}

/// A scale letter ('B' for units, 'C' for tenths, ...) and nine base-62 digits, as fine as will fit.
std::string scaled_base62(const DecimalNumber& number) {
    constexpr long double kNineDigitLimit = 13537086546263552.L;  // 62^9
    // Starts from the decimals written, at most 16 for 'R', and gives one up each time the digits
    // do not fit, down to tens ('A', decimals -1). 12345.678901 becomes 'H' and the digits of
    // 12345678901; 1.5e3 fails with 13 decimals (1.5e16) and takes 12, 'N'.
    for (int decimals = std::min<int>(number.decimals, 'R' - 'B'); decimals >= 'A' - 'B'; --decimals) {
        const long double scaled = std::round(std::fabs(number.value) * std::pow(10.L, decimals));
        if (scaled < kNineDigitLimit)
            return static_cast<char>('B' + decimals) + base62_digits(static_cast<std::int64_t>(scaled), 9);
    }
    return {};
}

std::string supplement_reference(int number) {
    constexpr int kFirstBase62Number = 260000;
    // 126996 gives "m6996": the letter counts ten thousands, and z ends at 259999. Beyond that,
    // 1726996 leaves 1466996 after the subtraction, written "~69dE".
    if (number < kFirstBase62Number)
        return format_text("%c%04d", 'a' + number / 10000, number % 10000);
    return '~' + base62_digits(number - kFirstBase62Number, 4);
}

std::string circular_reference(int number) {
    constexpr int kFirstSixDigitNumber = 100000, kFirstBase62Number = 110000;
    // 12345 stays as it is, 105321 gives "@5321", and 110062 gives "#0010", 62 being "10" in base
    // 62.
    if (number < kFirstSixDigitNumber)
        return format_text("%05d", number);
    if (number < kFirstBase62Number)
        return format_text("@%04d", number - kFirstSixDigitNumber);
    return '#' + base62_digits(number - kFirstBase62Number, 4);
}

}  // namespace

AdesColumns ades_time_columns(std::string_view value) {
    if (is_iso_time(value))
        return iso_time_columns(value.substr(0, value.find('Z')));
    const std::optional<long double> jd = take_long_double(value);
    return jd ? julian_day_columns(*jd - kJ2000) : AdesColumns{};
}

AdesColumns ades_ra_columns(std::string_view value) {
    const std::optional<DecimalNumber> ra = read_decimal(value);
    if (!ra || std::fabs(ra->value) > 360)
        return {};
    return angle_columns({ra->value < 0 ? ra->value + 360 : ra->value, ra->decimals}, "", 3);
}

AdesColumns ades_dec_columns(std::string_view value) {
    const std::optional<DecimalNumber> dec = read_decimal(value);
    if (!dec || std::fabs(dec->value) > 90)
        return {};
    // The sign comes from the text because "-0.0" does not compare as less than zero.
    return angle_columns(*dec, value.starts_with('-') ? "-" : "+", 2);
}

AdesColumns ades_magnitude_columns(std::string_view value) {
    const std::string aligned = aligned_magnitude(value);
    return {aligned, std::string(aligned.size() > kMagnitudeColumns.width() ? value : "")};
}

char ades_mode_letter(std::string_view mode) {
    constexpr struct {
        std::string_view mode;
        char letter;
    } kModes[] = {{"CCD", 'C'}, {"CMO", 'B'}, {"VID", 'n'}, {"PHO", 'P'}, {"ENC", 'e'}, {"PMT", 'p'},
                  {"MIC", 'M'}, {"MER", 'T'}, {"TDI", 'C'}, {"OCC", 'E'}, {"UNK", '?'}};
    for (const auto& row : kModes)
        if (row.mode == mode)
            return row.letter;
    return ' ';
}

char ades_band_letter(std::string_view band) {
    constexpr struct {
        char system;  // Pan-STARRS, Sloan, ATLAS, Gaia
        std::string_view filters;
    } kSystems[] = {{'P', "grizwy"}, {'S', "grizwy"}, {'A', "oc"}, {'G', "br"}};
    // A band such as "Pg" or "Ao" gives its filter, the second letter; otherwise the first letter
    // stands, so "Vj" gives V.
    for (const auto& row : kSystems)
        if (band.starts_with(row.system) && contains(row.filters, char_at(band, 1)))
            return band[1];
    return band.empty() ? ' ' : band[0];
}

char ades_program_code(std::string_view program) {
    constexpr std::string_view kAlphabet = R"(0123456789!"#$%&'()*+,-./[\]^_`{|}~)";
    const int index = take_int(program).value_or(-1);
    return index >= 0 && index < std::ssize(kAlphabet) ? kAlphabet[static_cast<std::size_t>(index)] : ' ';
}

std::string ades_reference_columns(std::string_view reference) {
    const auto number_at = [reference](std::size_t at) {
        return std::max(text_to_int(slice(reference, at)), 0);
    };
    // "MPEC 2024-A12" becomes "EA012": the year is dropped, and the length limits leave one to
    // three characters for the number.
    if (reference.starts_with("MPEC ") && reference.size() >= 12 && reference.size() <= 14 &&
        reference[9] == '-')
        return format_text("E%c%03d", reference[10], number_at(11));
    if (reference.starts_with("MPS "))
        return supplement_reference(number_at(4));
    if (reference.starts_with("MPC "))
        return circular_reference(number_at(4));
    if (reference.starts_with('!') || reference.starts_with("JPL"))
        return std::string(slice(reference, 0, kReferenceColumns.width()));
    return {};
}

std::string ades_offset_columns(std::string_view value, bool in_au) {
    constexpr int kDigits = 9;
    const std::optional<DecimalNumber> number = read_decimal(value);
    if (!number)
        return {};
    const std::string sign = number->value < 0 ? "-" : "+";
    const int fewest_whole_digits = in_au ? 1 : 5;
    const int most_whole_digits = in_au ? 2 : kDigits;
    // Sign, nine digits and a point make 11 characters, as do sign, scale letter and nine base-62
    // digits. In km, "1234.56" fits five whole digits as "+01234.5600" and "123456.789" needs six;
    // "12345.678901" has 11 digits and goes to the base-62 form.
    for (int whole = fewest_whole_digits; whole <= most_whole_digits && whole + number->decimals <= kDigits;
         ++whole)
        if (std::fabs(number->value) < std::pow(10.L, whole))
            return sign + fixed_point(number->value, whole, kDigits - whole);
    return sign + scaled_base62(*number);
}

std::string ades_radar_columns(std::string_view value, double scale) {
    const std::optional<DecimalNumber> number = read_decimal(value);
    if (!number || std::fabs(number->value) * scale >= 1e14)
        return {};
    std::string columns = format_text("%15.0Lf", std::round(std::fabs(number->value) * scale));
    // A final zero is left blank: 12.34 with scale 1000 is 12340, which ends in "1234 ".
    if (columns.ends_with('0'))
        columns.back() = ' ';
    return columns;
}

std::string ades_frequency_digits(std::string_view value) {
    constexpr std::size_t kWholeDigits = 5;
    const double megahertz = text_to_double(value);
    if (megahertz <= 0 || megahertz >= 99999)
        return {};
    std::string digits = format_text("%13.7f", megahertz);
    // The point is still there to stop the trimming at the whole digits: 8560 becomes " 8560." and
    // then " 8560", while 2380.5 becomes " 23805".
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits.erase(kWholeDigits, 1);
}

}  // namespace zelvanor
