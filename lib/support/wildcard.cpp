#include "lib/support/wildcard.h"

namespace zelvanor {

// Only the latest '*' ever needs to take more text, so no input makes the search exponential.
bool wildcard_match(std::string_view pattern, std::string_view text) {
    size_t in_pattern = 0;
    size_t in_text = 0;
    size_t after_star = 0;
    size_t star_took_until = 0;
    while (in_text < text.size()) {
        const bool pattern_left = in_pattern < pattern.size();
        if (pattern_left && pattern[in_pattern] == '*') {
            after_star = ++in_pattern;
            star_took_until = in_text;
        } else if (pattern_left && (pattern[in_pattern] == '?' || pattern[in_pattern] == text[in_text])) {
            ++in_pattern;
            ++in_text;
        } else if (after_star > 0) {
            in_pattern = after_star;
            in_text = ++star_took_until;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', in_pattern) == std::string_view::npos;
}

}  // namespace zelvanor
