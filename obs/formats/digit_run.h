// Runs of decimal digits in fixed columns, where their count matters as much as their value.
#pragma once

#include <string_view>

#include "lib/support/text.h"

namespace zelvanor {

/// Ten to a power that is not negative; exact up to 22.
constexpr double power_of_ten(int exponent) {
    double power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

struct DigitRun {
    double value = 0;  ///< as a whole number; exact up to 15 digits
    int count = 0;

    /// The value when the digits follow a decimal point.
    constexpr double as_fraction() const { return value / power_of_ten(count); }
};

/// The digits with which `text` starts.
constexpr DigitRun leading_digits(std::string_view text) {
    DigitRun run;
    for (const char c : text) {
        if (!is_digit(c))
            break;
        run.value = run.value * 10 + (c - '0');
        ++run.count;
    }
    return run;
}

}  // namespace zelvanor
