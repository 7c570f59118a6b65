#pragma once
/// Keeping observations off a pseudo-MPEC that their owners have not released.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

enum class Redaction {
    kNone,
    kPosition,  ///< designation, day and station may be shown
    kFull,
};

/// Whether the settings REDACTED, REDACTED2 and so on, which "environ.def" explains, name an 80-column line.
bool is_redacted_observation(std::string_view line, bool heliocentric);

/// The same, and also what the line's own reference asks for: '!', or "!!" for full redaction.
Redaction redaction_of_line(std::string_view line, bool heliocentric);

/// What stands in for the hidden columns of a page's redacted lines: random characters, among which the
/// words of a notice are scattered in reading order.
struct RedactionFiller {
    struct WordPlace {
        size_t line = 0;  ///< among the redacted lines
        size_t column = 0;
    };

    std::mt19937 generator;
    std::vector<WordPlace> places = {};  ///< one for each word; none when they found no room
    size_t next_line = 0;
};

RedactionFiller deal_redaction_words(size_t n_redacted_lines);

/// The markup for the next redacted line. `width` is at least 52.
std::string next_redaction_filler(RedactionFiller& filler, size_t width);

}  // namespace zelvanor
