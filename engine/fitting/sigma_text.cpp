/*
 * Turns numbers into short text whose length follows one setting. `format_sigma` chooses between
 * full and general notation and the padded form builds on it, while `round_sigma_text` shortens
 * text that is already written. They share the precision cached in `sigma_precision`, which is
 * read again only when the settings revision has changed.
 */
#include "engine/fitting/sigma_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kUsualDigits = 3;
constexpr int kMostDigits = 19;

struct SigmaPrecision {
    int digits = 0;
    double power = 0;  ///< 10 to that
};

const SigmaPrecision& sigma_precision() {
    static SigmaPrecision precision;
    static unsigned revision = 0;
    if (revision != settings_revision()) {
        const int setting = setting_as_int("FULL_SIGMAS");
        // 0 stands for the usual three digits; other values are forced into range, so 25 gives 19
        // and -2 gives 1.
        precision.digits = setting == 0 ? kUsualDigits : std::clamp(setting, 1, kMostDigits);
        precision.power = std::pow(10., precision.digits);
        revision = settings_revision();
    }
    return precision;
}

/// `std::to_chars` is several times faster than printf, and a fit reports thousands of numbers.
std::string number_text(double value, std::chars_format format, int precision) {
    char buffer[40];
    return {buffer, std::to_chars(buffer, std::end(buffer), value, format, precision).ptr};
}

}  // namespace

std::string format_sigma(double value) {
    if (std::isnan(value))
        return "NaN";
    // A number with up to three digits too many reads better in full than with an exponent.
    const SigmaPrecision& precision = sigma_precision();
    // With three digits the range is 999.999 to 999999: 12345.6 becomes "12345", cut rather than
    // rounded, and 1234567 becomes "1.23e+6".
    const double least_in_full = 0.999999 * precision.power;
    if (std::fabs(value) >= least_in_full && std::fabs(value) <= 1000 * least_in_full)
        return number_text(std::trunc(value), std::chars_format::fixed, 0);

    std::string text = number_text(value, std::chars_format::general, precision.digits);
    if (const size_t e = text.find('e'); e != text.npos && char_at(text, e + 2) == '0')
        text.erase(e + 2, 1);
    return text;
}

std::string format_sigma_padded(double value) {
    constexpr size_t kExtraWidth = 7;
    std::string text = format_sigma(value);
    const size_t width = sigma_precision().digits + kExtraWidth;
    if (!std::isnan(value) && text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string round_sigma_text(std::string_view text) {
    // The digits read so far, taken as a whole number, must reach this limit. With three digits it
    // is 6, so "7.89" is cut to "7" but "512.3" to "51"; with four digits it is 60.
    const double limit = 6 * std::max(sigma_precision().power / 1000, 1.);
    size_t cut = 0;
    for (double digits_so_far = 0; cut < text.size() && digits_so_far < limit; ++cut)
        if (is_digit(text[cut]))
            digits_so_far = digits_so_far * 10 + (text[cut] - '0');

    std::string rounded(text.substr(0, cut));
    // Digits cut off before the decimal point become zeros to keep the magnitude: "51" from
    // "512.3" ends as "510".
    if (!contains(rounded, '.'))
        for (; is_digit(char_at(text, cut)); ++cut)
            rounded += '0';
    return rounded;
}

}  // namespace zelvanor
