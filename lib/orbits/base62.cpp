/*
 * Converts between integers and strings of base-62 digits, using the single-digit helpers of the
 * header.
 */
#include "lib/orbits/base62.h"

#include <limits>

namespace zelvanor {

int base62_decode(std::string_view digits) {
    long value = 0;
    for (const char c : digits) {
        const int digit = base62_value(c);
        value = value * 62 + digit;
        if (digit < 0 || value > std::numeric_limits<int>::max())
            return -1;
    }
    return static_cast<int>(value);
}

int base62_encode(std::span<char> digits, int value) {
    // Filling runs from the last digit backwards: 3844 in two digits leaves "00" and returns 1.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value /= 62)
        *digit = base62_char(value % 62);
    return value;
}

}  // namespace zelvanor
