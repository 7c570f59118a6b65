#pragma once
/// Sigmas as text, with the significant digits of the setting FULL_SIGMAS (1 to 19, normally 3).

#include <string>
#include <string_view>

namespace zelvanor {

/// Such as "0.000123", "12345", "3.2e+7" or "NaN".
std::string format_sigma(double value);

/// The same, right-aligned in seven characters more than the significant digits; "NaN" is not padded.
std::string format_sigma_padded(double value);

/// A number in fixed notation cut after its significant digits: "512.300" gives "510", "0.1234" "0.12".
std::string round_sigma_text(std::string_view text);

}  // namespace zelvanor
