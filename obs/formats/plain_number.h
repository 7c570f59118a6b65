#pragma once

#include <cstddef>
#include <string_view>

namespace zelvanor {

struct PlainNumber {
    double value = 0.;
    std::size_t consumed = 0;  ///< characters up to the end of the number
};

/// Reads blanks, a sign, digits and a fraction. There is no exponent, so that a neighbouring
/// field or a hemisphere letter 'E' is never taken for one. A missing number reads as 0.
PlainNumber parse_plain_number(std::string_view text);

inline double parse_number_text(std::string_view text) {
    return parse_plain_number(text).value;
}

/// The number within the first `width` characters.
inline double parse_number_field(std::string_view text, std::size_t width) {
    return parse_number_text(text.substr(0, width));
}

}  // namespace zelvanor
