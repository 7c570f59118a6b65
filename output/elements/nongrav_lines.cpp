/*
 * Formats the parameters that follow the state components in the orbit vector, each with its sigma
 * if one is known, and packs them into lines. The force model decides how an index is read: as a
 * velocity change and its time for an impulse, otherwise as an acceleration coefficient or a time
 * lag.
 */
#include "output/elements/nongrav_lines.h"

#include <cmath>
#include <optional>

#include "engine/dynamics/orbit_model.h"
#include "engine/fitting/sigma_text.h"
#include "lib/support/text.h"
#include "lib/time/time_format.h"

namespace zelvanor {
namespace {

constexpr int kThirdComponent = 2;
constexpr int kTimeParameter = 3;

/// A sigma with an exponent shares it with the value: "(-2.90 +/- 0.02)e-14".
std::string value_with_sigma(double value, const std::optional<std::string>& sigma) {
    if (!sigma)
        return format_sigma(value) + " ";
    const size_t exponent_mark = sigma->find('e');
    if (exponent_mark == std::string::npos)
        return format_sigma(value) + " +/- " + *sigma;
    // The decimals and the power of ten come from the sigma's text, so value and sigma line up.
    // For -2.9e-14 with "0.02e-14" the mantissa has 2 decimals and the value is multiplied by
    // 0.1^-14 = 1e14, which gives -2.90.
    const std::string mantissa = sigma->substr(0, exponent_mark);
    const std::string exponent = sigma->substr(exponent_mark + 1);
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return format_text("(%.*f +/- %s)e%s", decimals, value * std::pow(0.1, text_to_int(exponent)),
                       mantissa.c_str(), exponent.c_str());
}

std::string impulse_item(int index, double value, const std::optional<std::string>& sigma) {
    std::string item =
        index == kTimeParameter
            ? "T0: " + format_time_text(value, kPaddedDateFlags | kDateFormDays | date_decimals(3)) +
                  " +/- " + sigma.value_or("")
            : format_text("d%c: %s%s", 'x' + index, value_with_sigma(value, sigma).c_str(),
                          index == kThirdComponent ? " m/s" : "");
    // One pass can leave a pair behind where three or more blanks stood, so it repeats until
    // nothing is replaced.
    while (replace_all_in_string(item, "  ", " ") != 0) {
    }
    return item;
}

std::string acceleration_item(int index, double value, const std::optional<std::string>& sigma) {
    if (index == kTimeParameter)
        return "DT: " + value_with_sigma(value, sigma);
    // The Yarkovsky model has a single parameter at index 0, yet it is called A2.
    std::string item = format_text("A%d: %s", force_model == kYarkovskyA2 ? 2 : index + 1,
                                   value_with_sigma(value, sigma).c_str());
    // The unit is written once, after the third component or after the last parameter if there are
    // fewer.
    if (index == kThirdComponent || kStateParams + index + 1 == n_orbit_params)
        item += is_inverse_square_force_model() ? " AU/day^2 [1/r^2]" : " AU/day^2";
    return item;
}

}  // namespace

std::string format_nongrav_lines(const OrbitVector& orbit, std::string_view constraint,
                                 const SigmaTexts& sigmas) {
    constexpr size_t kLineLimit = 75;
    const int count = n_orbit_params - kStateParams;
    // A single extra parameter is shown only for the Yarkovsky model.
    if (count < 2 && force_model != kYarkovskyA2)
        return {};

    std::string text;
    // Skipping A1 leaves the other indices alone, so A2 keeps its label and its sigma key.
    for (int index = constraint == "A=0" || constraint == "A1=0" ? 1 : 0; index < count; ++index) {
        const double value = orbit[kStateParams + index];
        const std::optional<std::string> sigma = get_sigma_text(sigmas, extra_param_sigma_key(index));
        const std::string item = force_model == kImpulse ? impulse_item(index, value, sigma)
                                                         : acceleration_item(index, value, sigma);
        // Measures the last line from its line feed: 40 characters and an item of 30 share a line,
        // but an item of 36 starts a new one. Empty text never fits, which gives the first line
        // its line feed.
        const bool fits = !text.empty() && text.size() - text.rfind('\n') - 1 + item.size() < kLineLimit;
        text += (fits ? "   " : "\n") + item;
    }
    return text;
}

}  // namespace zelvanor
