/*
 * Turns a 12-column packed designation into readable text and a kind. unpack_designation pads its
 * input to full width, because the readers index fixed columns, and offers the field to kUnpackers
 * in turn. The first reader to return a value decides; a field that none accepts comes back
 * trimmed as kUnrecognised. Readers that meet a provisional designation in the last seven columns
 * go through unpack_provisional or split_provisional.
 */
#include <algorithm>

#include "lib/orbits/designation.h"
#include "lib/orbits/designation_forms.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

using namespace designation_forms;

/// Nothing when the field does not have the form that was tried.
using Reading = std::optional<UnpackedDesignation>;

std::string padded_field(std::string_view packed) {
    return fixed_width(trim_trailing_blanks(slice(packed, 0, kPackedDesignationLength)),
                       kPackedDesignationLength);
}

std::string_view provisional_part(std::string_view field) {
    return field.substr(kProvisionalOffset);
}

/// Columns 6 to 10, which a numbered object leaves blank unless it carries its provisional
/// designation too. A comet's fragment letters come after them.
std::string_view columns_after_number(std::string_view field) {
    return field.substr(kProvisionalOffset, 5);
}

/// The parts that the provisional designations of minor planets, comets and satellites share.
struct Provisional {
    int year;
    char letter;
    int count;
    char last;
};

// Needs seven characters, since it reads up to columns[6]; both callers see to that. The last
// character is handed back untested because a satellite allows only '0' there, while other objects
// may have a letter.
std::optional<Provisional> split_provisional(std::string_view columns) {
    const int tens = base62_value(columns[4]);
    if (!is_upper(columns[0]) || !is_all_digits(columns.substr(1, 2)) || !is_upper(columns[3]) || tens < 0 ||
        !is_digit(columns[5]))
        return std::nullopt;
    // The first letter is the century and the fifth character a base-62 tens digit: K07Tf8A gives
    // 100 * 20 + 7 = 2007, letter T, count 10 * 41 + 8 = 418 and last character A.
    return Provisional{100 * base62_value(columns[0]) + text_to_int(columns.substr(1, 2)), columns[3],
                       10 * tens + (columns[5] - '0'), columns[6]};
}

std::optional<std::string> unpack_extended_provisional(std::string_view columns) {
    const int year = base62_value(columns[1]);
    const int order = base62_decode(columns.substr(3, 4));
    if (year < 0 || order < 0 || !is_upper(columns[2]))
        return std::nullopt;
    // One running number holds both the second letter and the count: the remainder picks the
    // letter and the quotient raises the count, so order 0 gives the first letter with
    // kFirstExtendedCount.
    return format_text("%d %c%c%d", kFirstExtendedYear + year, columns[2],
                       kSecondLetters[order % kLettersPerCycle],
                       kFirstExtendedCount + order / kLettersPerCycle);
}

// Takes the largest value that still fits, over and over; the subtractive pairs are entries of
// their own, so 14 becomes X then IV. The table can stop at 900 because the caller passes three
// digits, at most 999. Zero gives an empty string.
std::string roman_numeral(int number) {
    constexpr struct {
        int value;
        const char* letters;
    } kNumerals[] = {{900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                     {40, "XL"},  {10, "X"},  {9, "IX"},   {5, "V"},   {4, "IV"},  {1, "I"}};
    std::string text;
    for (const auto& numeral : kNumerals)
        for (; number >= numeral.value; number -= numeral.value)
            text += numeral.letters;
    return text;
}

Reading unpack_long_name(std::string_view field) {
    if (field[0] != '$')
        return std::nullopt;
    return {{std::string(trim_trailing_blanks(field.substr(1))), DesignationKind::kNumberedMinorPlanet}};
}

Reading unpack_permanent_satellite(std::string_view field) {
    const std::string_view planet = planet_of_letter(field[0]);
    const std::string_view number = field.substr(1, 3);
    if (field[kTypeOffset] != 'S' || planet.empty() || !is_all_digits(number) ||
        !is_blank(provisional_part(field)))
        return std::nullopt;
    return {{std::string(planet) + ' ' + roman_numeral(text_to_int(number)),
             DesignationKind::kPermanentSatellite}};
}

Reading unpack_provisional_satellite(std::string_view field) {
    if (!field.starts_with("    S"))
        return std::nullopt;
    const std::optional<Provisional> parts = split_provisional(provisional_part(field));
    // The planet's letter stands fourth, after the year: SK19S220 behind four blanks gives year
    // 2019, letter S and count 22, hence S/2019 S 22.
    if (!parts || parts->year < 1700 || planet_of_letter(parts->letter).empty() || parts->last != '0')
        return std::nullopt;
    return {{format_text("S/%d %c %d", parts->year, parts->letter, parts->count),
             DesignationKind::kProvisionalSatellite}};
}

UnpackedDesignation numbered_minor_planet(int number, const char* joint,
                                          const std::optional<std::string>& provisional) {
    std::string text = format_text("(%d)", number);
    if (provisional)
        text.append(joint).append(*provisional);
    return {text, DesignationKind::kNumberedMinorPlanet};
}

Reading unpack_tilde_number(std::string_view field) {
    const int excess = field[0] == '~' ? base62_decode(field.substr(1, 4)) : -1;
    const std::string_view after = columns_after_number(field);
    // Columns 6 to 10 must be all blank or all filled. Filled ones that do not read as a
    // provisional designation still leave the bare number, where unpack_numbered would reject the
    // field.
    if (excess < 0 || (!is_blank(after) && contains(after, ' ')))
        return std::nullopt;
    return numbered_minor_planet(kFirstTildeNumber + excess, " ",
                                 unpack_provisional(provisional_part(field)));
}

UnpackedDesignation numbered_comet(std::string_view field) {
    // The cap at the last digit column keeps one zero when the number is all zeros. 0073P starts
    // at index 2 and gives 73P.
    const size_t start = std::min(field.find_first_not_of('0'), kTypeOffset - 1);
    std::string text(field.substr(start, kTypeOffset + 1 - start));
    const std::string_view fragment = field.substr(kPackedDesignationLength - 2);
    if (is_lower(fragment[1])) {
        text += '-';
        if (is_lower(fragment[0]))
            text += to_upper(fragment[0]);
        text += to_upper(fragment[1]);
    }
    return {text, DesignationKind::kNumberedComet};
}

Reading unpack_numbered(std::string_view field) {
    if (base62_value(field[0]) < 0 || !is_all_digits(field.substr(1, 3)))
        return std::nullopt;
    const std::optional<std::string> provisional = unpack_provisional(provisional_part(field));
    // For a comet the provisional designation serves only as a check here and does not reach the
    // text.
    if (!provisional && !is_blank(columns_after_number(field)))
        return std::nullopt;
    const char type = field[kTypeOffset];
    // The type column is the last digit of a minor planet's number, hence four digits after the
    // base-62 one: A0345 gives 10 * 10000 + 345 = 100345.
    if (is_digit(type))
        return numbered_minor_planet(10000 * base62_value(field[0]) + text_to_int(field.substr(1, 4)), " = ",
                                     provisional);
    if (contains(kCometPrefixes, type) || type == 'I')
        return numbered_comet(field);
    return std::nullopt;
}

Reading unpack_unnumbered(std::string_view field) {
    const char type = field[kTypeOffset];
    if (!is_blank(field.substr(0, kTypeOffset)) || (type != ' ' && !contains(kCometPrefixes, type)))
        return std::nullopt;
    const std::optional<std::string> provisional = unpack_provisional(provisional_part(field));
    if (!provisional)
        return std::nullopt;
    if (type == ' ')
        return {{*provisional, DesignationKind::kProvisionalMinorPlanet}};
    // The braces build a string of these two characters: CJ95O010 behind four blanks gives C/1995
    // O1. The letter A keeps its prefix but counts as a minor planet.
    return {{std::string{type, '/'} + *provisional,
             type == 'A' ? DesignationKind::kProvisionalMinorPlanet : DesignationKind::kProvisionalComet}};
}

Reading unpack_survey(std::string_view field) {
    const std::string_view number = provisional_part(field).substr(3);
    if (!is_blank(field.substr(0, kProvisionalOffset)) || !is_all_digits(number))
        return std::nullopt;
    for (const Survey& survey : kSurveys)
        if (provisional_part(field).starts_with(survey.packed))
            return {{std::string(number).append(1, ' ').append(survey.readable),
                     DesignationKind::kProvisionalMinorPlanet}};
    return std::nullopt;
}

Reading unpack_launch_designation(std::string_view field) {
    // The match may begin at any column, but the whole trimmed field is returned.
    for (size_t start = 0; start < field.size(); ++start)
        if (starts_with_launch_designation(field.substr(start)))
            return {{std::string(trim(field)), DesignationKind::kArtificialSatellite}};
    return std::nullopt;
}

/// Each takes a field of exactly 12 characters.
constexpr Reading (*kUnpackers[])(std::string_view) = {
    unpack_long_name,
    unpack_permanent_satellite,
    unpack_provisional_satellite,
    unpack_tilde_number,
    unpack_numbered,
    unpack_unnumbered,
    unpack_survey,
    unpack_launch_designation,
};

}  // namespace

std::optional<std::string> unpack_provisional(std::string_view columns) {
    if (columns.size() < kProvisionalLength)
        return std::nullopt;
    if (columns[0] == '_')
        return unpack_extended_provisional(columns);
    const std::optional<Provisional> parts = split_provisional(columns);
    // The last character has three uses: '0' adds nothing, a capital is the second letter, and a
    // small letter is a fragment, so J93F02b becomes 1993 F2-B.
    if (!parts || parts->year < 1600 || parts->year > 2099 || (parts->last != '0' && !is_letter(parts->last)))
        return std::nullopt;
    std::string text = format_text("%d %c", parts->year, parts->letter);
    if (is_upper(parts->last))
        text += parts->last;
    // A zero count is left out, so J95X00A becomes 1995 XA, not 1995 XA0.
    if (parts->count > 0)
        text += std::to_string(parts->count);
    if (is_lower(parts->last))
        append_format(text, "-%c", to_upper(parts->last));
    return text;
}

UnpackedDesignation unpack_designation(std::string_view packed) {
    const std::string field = padded_field(packed);
    for (const auto unpack : kUnpackers)
        if (Reading reading = unpack(field))
            return std::move(*reading);
    return {std::string(trim(field)), DesignationKind::kUnrecognised};
}

DesignationKind designation_kind(std::string_view packed) {
    return unpack_designation(packed).kind;
}

UnpackedDesignation unpack_designation_text(std::string_view text) {
    const std::vector<std::string_view> words = split_words(text);
    const std::string word(words.empty() ? "" : words.front());
    // Only the first word is used. One too long for the field is reported as unrecognised, because
    // its first twelve characters alone could read as some other object.
    if (word.size() > kPackedDesignationLength)
        return {word.substr(0, kPackedDesignationLength), DesignationKind::kUnrecognised};
    // A provisional designation, with or without a type letter, belongs at the end of the field.
    const bool at_end = word.size() == kProvisionalLength || word.size() == kProvisionalLength + 1;
    // Seven or eight characters are pushed right, so that the C of CJ95O010 lands in the type
    // column; any other length, such as a bare number, starts at the first column.
    return unpack_designation(std::string(at_end ? kPackedDesignationLength - word.size() : 0, ' ') + word);
}

std::string compact_packed_id(std::string_view packed) {
    std::string id = padded_field(packed);
    std::erase(id, ' ');
    // A field with no blanks, such as a number with its provisional designation, is cut to the
    // columns before the provisional part: A0345K07Tf8A becomes A0345.
    if (id.size() == kPackedDesignationLength)
        id.resize(kProvisionalOffset);
    return id;
}

}  // namespace zelvanor
