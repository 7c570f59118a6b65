/*
 * Reads a decimal number by hand from the start of a text and counts the characters it took, so a
 * caller can see where the number stopped.
 */
#include "obs/formats/plain_number.h"

#include "lib/support/text.h"

namespace zelvanor {

namespace {

/// Further decimals are beyond a double, and are skipped.
constexpr double kFinestDenominator = 1e15;

// Both parts stay whole numbers until one final division, so "25" gives 25 / 100. `at` moves past
// skipped digits too.
double take_fraction(std::string_view text, std::size_t& at) {
    double numerator = 0.;
    double denominator = 1.;
    for (; is_digit(char_at(text, at)); ++at) {
        if (denominator < kFinestDenominator) {
            numerator = numerator * 10 + (text[at] - '0');
            denominator *= 10;
        }
    }
    return numerator / denominator;
}

}  // namespace

PlainNumber parse_plain_number(std::string_view text) {
    std::size_t at = 0;
    while (char_at(text, at) == ' ')
        ++at;
    const bool negative = char_at(text, at) == '-';
    if (negative || char_at(text, at) == '+')
        ++at;
    // A point with no digit on either side is no number: nothing is consumed.
    if (char_at(text, at) == '.' && !is_digit(char_at(text, at + 1)))
        return {};
    double value = 0.;
    for (; is_digit(char_at(text, at)); ++at)
        value = value * 10 + (text[at] - '0');
    if (char_at(text, at) == '.')
        value += take_fraction(text, ++at);
    return {negative ? -value : value, at};
}

}  // namespace zelvanor
