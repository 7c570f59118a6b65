#include "lib/support/rgb_escape.h"

#include <cstdlib>

#include "lib/support/text.h"

namespace zelvanor {

std::optional<RgbEscape> extract_rgb_escape(std::string& line) {
    constexpr size_t kDigits = 6;
    for (size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1)) {
        const std::string digits(slice(line, at + 1, kDigits));
        if (digits.size() == kDigits &&
            digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            line.erase(at, kDigits + 1);
            return RgbEscape{static_cast<int>(std::strtol(digits.c_str(), nullptr, 16)), at};
        }
    }
    return std::nullopt;
}

}  // namespace zelvanor
