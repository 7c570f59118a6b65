/*
 * Turns a readable designation into its 12-column packed field. pack_designation trims the text,
 * analyse splits it once into a Name, and the functions in kPackers then try one form after
 * another; a form that does not fit returns nothing, and the first result wins and is brought to
 * full width. Text that no form claims is stored as a plain name and marked unrecognised. A Name
 * holds views into the caller's text, so it must not outlive that text.
 */
#include "lib/orbits/designation.h"
#include "lib/orbits/designation_forms.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

using namespace designation_forms;

/// The first columns of a field; nothing when the name does not have the form that was tried.
using Columns = std::optional<std::string>;

constexpr int kLargestCometNumber = 9999;
// Four base-62 digits hold 14776336 values, so the tilde form covers the numbers 620000 to
// 15396335.
constexpr int kFourBase62Digits = 62 * 62 * 62 * 62;

/// A readable name, taken apart as far as all forms have in common.
struct Name {
    std::string_view text;     ///< without comet prefix or parentheses
    char comet_prefix = 0;     ///< the letter before the slash
    int number = 0;            ///< the one that `text` starts with
    std::string_view rest;     ///< what follows the number
    bool is_numbered = false;  ///< the number cannot be mistaken for a year or a temporary name
};

/// Moves `text` past its leading digits and returns their value; 0 when there are none.
int take_digits(std::string_view& text) {
    return is_digit(char_at(text, 0)) ? take_int(text).value_or(0) : 0;
}

Name analyse(std::string_view text) {
    constexpr int kLargestBareNumber = 999999;
    Name name;
    const std::string_view inside = slice(text, 1, text.size() - 2);
    if (text.starts_with('(') && text.ends_with(')') && is_all_digits(inside)) {
        name.is_numbered = true;
        text = inside;
    } else if (char_at(text, 1) == '/' && contains(kCometPrefixes, text[0])) {
        name.comet_prefix = text[0];
        text.remove_prefix(2);
    }
    name.text = name.rest = text;
    name.number = take_digits(name.rest);
    // Four digits could be a year and more than six a temporary name, so a bare number needs at
    // least five characters and a value up to 999999. Leading zeros count: "00433" passes, while
    // "433" needs parentheses.
    if (name.rest.empty() && text.size() > 4 && name.number <= kLargestBareNumber)
        name.is_numbered = true;
    return name;
}

std::string four_base62_digits(int value) {
    std::string digits(4, ' ');
    base62_encode(digits, value);
    return digits;
}

/// The letters of "-B" or "-AB" in lower case; empty for any other text.
std::string fragment_letters(std::string_view suffix) {
    const bool valid = suffix.starts_with('-') && is_upper(char_at(suffix, 1)) &&
                       (suffix.size() == 2 || (suffix.size() == 3 && is_upper(suffix[2])));
    return valid ? lower_case(suffix.substr(1)) : "";
}

/// "73P-B", or "P/73-B".
Columns pack_numbered_comet(const Name& name) {
    if (name.number < 1 || name.number > kLargestCometNumber)
        return std::nullopt;
    char type = name.comet_prefix;
    std::string_view suffix = name.rest;
    // A letter after the number overrides the prefix: "P/73D" is packed with type D.
    if (!suffix.empty() && contains("PDI", suffix[0])) {
        type = suffix[0];
        suffix.remove_prefix(1);
    }
    const std::string fragment = fragment_letters(suffix);
    // An empty fragment is fine when nothing follows the type, as in "73P"; with text left over it
    // means that the suffix was malformed.
    if (!type || (fragment.empty() && !suffix.empty()))
        return std::nullopt;
    return format_text("%04d%c%7s", name.number, type, fragment.c_str());
}

Columns pack_numbered_minor_planet(const Name& name) {
    if (!name.is_numbered || name.comet_prefix || name.number < 1 ||
        name.number >= kFirstTildeNumber + kFourBase62Digits)
        return std::nullopt;
    if (name.number >= kFirstTildeNumber)
        return '~' + four_base62_digits(name.number - kFirstTildeNumber);
    // The number is below 620000 here, so its ten-thousands fit one base-62 digit: 123456 becomes
    // "C3456".
    return format_text("%c%04d", base62_char(name.number / 10000), name.number % 10000);
}

std::string_view after_optional_blank(std::string_view text) {
    return slice(text, text.starts_with(' ') ? 1 : 0);
}

Columns pack_survey(const Name& name) {
    if (name.number < 1000 || name.number > 9999)
        return std::nullopt;
    for (const Survey& survey : kSurveys)
        if (after_optional_blank(name.rest) == survey.readable)
            return format_text("     %.3s%d", survey.packed.data(), name.number);
    return std::nullopt;
}

/// The seven columns shared by minor planets, comets and satellites, for a count below 620.
std::string provisional_columns(int year, char letter, int count, char last) {
    // A count below 620 has 0 to 61 tens, which is one base-62 digit: "1998 SQ108" gives
    // "J98SA8Q".
    return format_text("%c%02d%c%c%d%c", base62_char(year / 100), year % 100, letter, base62_char(count / 10),
                       count % 10, last);
}

Columns extended_provisional_columns(int year, char half_month, int count, char second_letter) {
    const char year_digit = base62_char(year - kFirstExtendedYear);
    const size_t letter_index = kSecondLetters.find(second_letter);
    if (!year_digit || letter_index == std::string_view::npos)
        return std::nullopt;
    // The second letter runs fastest, 25 to a cycle: "2019 AB620" is 0 * 25 + 1 and gives
    // "_JA0001", "2019 AA621" is 25 and gives "_JA000P".
    const long order =
        static_cast<long>(count - kFirstExtendedCount) * kLettersPerCycle + static_cast<long>(letter_index);
    if (order >= kFourBase62Digits)
        return std::nullopt;
    return std::string{'_', year_digit, half_month} + four_base62_digits(static_cast<int>(order));
}

/// "1995 XA", "2019 AB620", "C/1995 O1", "P/2019 A4-B".
Columns pack_provisional(const Name& name) {
    const int year = name.number;
    std::string_view rest = after_optional_blank(name.rest);
    const char half_month = char_at(rest, 0);
    // The century has to fit one base-62 digit, and 6199 / 100 = 61 is the last that does.
    if (year < 1000 || year >= 6200 || !is_upper(half_month))
        return std::nullopt;
    const bool has_second_letter = is_upper(char_at(rest, 1));
    char last = has_second_letter ? rest[1] : '0';
    rest.remove_prefix(has_second_letter ? 2 : 1);
    const int count = take_digits(rest);
    // A one-letter fragment takes the last column: "P/2019 A4-B" gives "    PK19A04b". Two letters
    // have no room there, so they stay in `rest` and the name is refused below.
    if (name.comet_prefix && fragment_letters(rest).size() == 1) {
        last = to_lower(rest[1]);
        rest = "";
    }
    if (!rest.empty() || !(has_second_letter || name.comet_prefix))
        return std::nullopt;

    const Columns columns = count < kFirstExtendedCount
                                ? provisional_columns(year, half_month, count, last)
                                : extended_provisional_columns(year, half_month, count, last);
    if (!columns)
        return std::nullopt;
    return format_text("%5c%s", name.comet_prefix ? name.comet_prefix : ' ', columns->c_str());
}

Columns pack_launch_designation(const Name& name) {
    constexpr size_t kMaxLength = 11;
    if (name.text.size() > kMaxLength || !starts_with_launch_designation(name.text))
        return std::nullopt;
    return std::string(name.text);
}

/// 0 when `numeral` holds another letter.
long roman_value(std::string_view numeral) {
    constexpr std::string_view kLetters = "IVXLCDM";
    constexpr int kValues[] = {1, 5, 10, 50, 100, 500, 1000};
    long total = 0;
    for (size_t i = 0; i < numeral.size(); ++i) {
        const size_t rank = kLetters.find(numeral[i]);
        if (rank == std::string_view::npos)
            return 0;
        // Letters of even rank (I, X, C, M) subtract before either of the next two larger letters:
        // "XIV" is 10 - 1 + 5 = 14. For M that substring is empty, so M is added.
        const bool subtracts =
            rank % 2 == 0 && contains(kLetters.substr(rank + 1, 2), char_at(numeral, i + 1));
        total += subtracts ? -kValues[rank] : kValues[rank];
    }
    return total;
}

/// "Jupiter XIV" or "Jupiter 14".
Columns pack_permanent_satellite(const Name& name) {
    const std::string_view planet = planet_of_letter(char_at(name.text, 0));
    if (planet.empty() || !name.text.starts_with(planet) || char_at(name.text, planet.size()) != ' ')
        return std::nullopt;
    const std::string_view numeral = slice(name.text, planet.size() + 1);
    // Digits are tried first; a result of 0 leads to the roman reading, and 0 from both is
    // rejected below.
    const long number = text_to_int(numeral) != 0 ? text_to_int(numeral) : roman_value(numeral);
    if (number < 1 || number > 999)
        return std::nullopt;
    return format_text("%c%03ldS", planet[0], number);
}

/// "S/2019 J 12".
Columns pack_provisional_satellite(const Name& name) {
    // S is not among the comet prefixes, so analyse left "S/" in the text and the year still has
    // to be read here.
    if (!name.text.starts_with("S/"))
        return std::nullopt;
    std::string_view rest = slice(name.text, 2);
    const int year = take_digits(rest);
    const char planet = char_at(rest, 1);
    const int number = text_to_int(slice(rest, 3));
    if (year < 1901 || year > 2099 || char_at(rest, 0) != ' ' || char_at(rest, 2) != ' ' ||
        planet_of_letter(planet).empty() || number < 1 || number >= kFirstExtendedCount)
        return std::nullopt;
    return "    S" + provisional_columns(year, planet, number, '0');
}

// The order matters where a name fits two forms: "P/1995D" would also pass as provisional, but the
// numbered comet is tried first.
constexpr Columns (*kPackers[])(const Name&) = {
    pack_numbered_comet,        pack_survey,
    pack_provisional,           pack_numbered_minor_planet,
    pack_launch_designation,    pack_permanent_satellite,
    pack_provisional_satellite,
};

}  // namespace

bool designation_forms::starts_with_launch_designation(std::string_view text) {
    const std::string_view year = slice(text, 0, 4);
    // Years of four digits compare the same as text and as numbers.
    return is_upper(char_at(text, 8)) && is_all_digits(year) && year >= "1957" && year <= "2099" &&
           text[4] == '-' && is_all_digits(slice(text, 5, 3));
}

PackedDesignation pack_designation(std::string_view text) {
    text = trim(text);
    const Name name = analyse(text);
    for (const auto pack : kPackers)
        if (const Columns columns = pack(name))
            return {fixed_width(*columns, kPackedDesignationLength), true};

    // Up to seven characters fit the provisional columns behind five blanks; a longer name follows
    // "$", which leaves it 11 columns.
    std::string field = text.size() <= kProvisionalLength ? std::string(kProvisionalOffset, ' ') : "$";
    return {fixed_width(field.append(text), kPackedDesignationLength), false};
}

}  // namespace zelvanor
