/*
 * Reads numbers by consuming a text from the front: each helper shortens the view, so the next one
 * starts where the last ended.
 */
#include "ui/commands/typed_numbers.h"

#include "lib/support/constants.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

std::string_view skip_separators(std::string_view text) {
    return slice(text, text.find_first_not_of(" ,"));
}

std::optional<double> take_distance(std::string_view& text) {
    const std::optional<double> value = take_double(text);
    text = trim(text);
    // The unit is checked after trimming, so "300000 km" and "300000k" both count as kilometres;
    // without it the value is already in AU.
    if (!value || !text.starts_with('k'))
        return value;
    text = slice(text, text.starts_with("km") ? 2 : 1);
    return *value / kKmPerAu;
}

}  // namespace

std::vector<double> parse_number_list(std::string_view text) {
    std::vector<double> numbers;
    while (const std::optional<double> number = take_double(text)) {
        numbers.push_back(*number);
        text = skip_separators(text);
    }
    return numbers;
}

std::optional<EndDistances> parse_end_distances(std::string_view text) {
    const std::optional<double> r1 = take_distance(text);
    if (!r1)
        return std::nullopt;
    text = skip_separators(text);
    // "1.5" gives 1.5 for both ends, "1.5, 2" gives 1.5 and 2.
    return EndDistances{*r1, take_distance(text).value_or(*r1)};
}

}  // namespace zelvanor
