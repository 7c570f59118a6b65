/*
 * Converts between a star's number and its designation through the position in a list of lettered
 * names, with V and digits past the list's end and character codes plus an offset for Bayer
 * letters.
 */
#include "lib/orbits/variable_star.h"

#include <algorithm>
#include <vector>

#include "lib/support/text.h"

namespace zelvanor {
namespace {

// 'A' (65) becomes 9201; with the offset below, 'a' (97) becomes 9101.
constexpr int kCapitalBayerOffset = 9136;
constexpr int kSmallBayerOffset = 9004;

/// The 334 lettered designations in their order.
std::vector<std::string> lettered_names() {
    std::vector<std::string> names;
    for (char letter = 'R'; letter <= 'Z'; ++letter)
        names.push_back({letter});
    // The second letter starts at the first, so there is RS but no SR. Without J, 25 letters make
    // 325 pairs, which follow the 9 single letters.
    for (const char first : std::string_view("RSTUVWXYZABCDEFGHIKLMNOPQ"))
        for (char second = first; second <= 'Z'; ++second)
            if (second != 'J')
                names.push_back({first, second});
    return names;
}

}  // namespace

std::string variable_star_name(int number) {
    const std::vector<std::string> names = lettered_names();
    if (number >= 1 && number <= std::ssize(names))
        return names[number - 1];
    // 334 is still QZ from the list, and 335 becomes V335.
    return format_text("V%03d", number % 10000);
}

int variable_star_number(std::string_view text) {
    std::string name(text.substr(0, text.find(' ')));
    if (name.size() > 2)
        return to_upper(name[0]) == 'V' ? text_to_int(slice(name, 1)) : -1;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Q')
        return name[0] + kCapitalBayerOffset;
    // Case must be tested before the name is capitalised: 'u' is 9121 here, while 'U' is the
    // list's fourth name.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'q') || name[0] == 'u'))
        return name[0] + kSmallBayerOffset;
    std::transform(name.begin(), name.end(), name.begin(), to_upper);
    const std::vector<std::string> names = lettered_names();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin()) + 1;
}

}  // namespace zelvanor
