/*
 * Keeps the distinct places of roving observers in one list and translates between a place's index
 * there and a three-character code. Codes are made by rover_code and read back by
 * rover_index_from_code, so the two must change together. An index is the order of entry, so a
 * code has meaning only until release_rover_table empties the list.
 */
#include "obs/stations/rover_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/orbits/base62.h"
#include "lib/support/text.h"

namespace zelvanor {

namespace {

// Entry 0 keeps its code. The next 52 change the third character to a-z and A-Z; all further ones change
// the second to a letter and the third to a base-62 digit.
constexpr int kLetters = 26;
constexpr int kBase62Digits = 62;
constexpr int kFirstTwoCharacterIndex = 1 + 2 * kLetters;
constexpr int kMaxRovers = kFirstTwoCharacterIndex + kLetters * kBase62Digits;

// In latitude 0.0003 degrees is about 33 m, close to the limit for the altitude.
constexpr double kSamePlaceDegrees = 0.0003;
constexpr double kSamePlaceMetres = 30;

std::vector<RoverLocation> rovers;

bool is_same_place(const RoverLocation& a, const RoverLocation& b) {
    return std::fabs(a.lon - b.lon) <= kSamePlaceDegrees && std::fabs(a.lat - b.lat) <= kSamePlaceDegrees &&
           std::fabs(a.alt - b.alt) <= kSamePlaceMetres;
}

// For 247, index 1 gives 24a, 27 gives 24A, and 115 leaves a rest of 62, hence second letter B and
// base-62 digit 0. The case of the second letter tells 247 (upper) from 270 (lower).
std::string rover_code(std::string_view original, int index) {
    std::string code = fixed_width(original, 3);
    if (index >= kFirstTwoCharacterIndex) {
        const int rest = index - kFirstTwoCharacterIndex;
        code[1] = static_cast<char>((code[1] == '4' ? 'A' : 'a') + rest / kBase62Digits);
        code[2] = base62_char(rest % kBase62Digits);
    } else if (index > kLetters) {
        code[2] = static_cast<char>('A' + index - kLetters - 1);
    } else if (index > 0) {
        code[2] = static_cast<char>('a' + index - 1);
    }
    return code;
}

}  // namespace

std::optional<std::string> assign_rover_code(std::string_view code, const RoverLocation& place) {
    const auto known = std::find_if(rovers.begin(), rovers.end(),
                                    [&](const RoverLocation& rover) { return is_same_place(rover, place); });
    const int index = static_cast<int>(known - rovers.begin());
    // A known place always has a smaller index than this, so it still gets its code when the table
    // is full.
    if (index == kMaxRovers)
        return std::nullopt;
    if (known == rovers.end())
        rovers.push_back(place);
    return rover_code(code, index);
}

// Characters after the third are ignored. The case of the second letter is too, since both
// original codes share one table.
std::optional<int> rover_index_from_code(std::string_view code) {
    if (code.size() < 3 || code[0] != '2')
        return std::nullopt;
    if (code.starts_with("247") || code.starts_with("270"))
        return 0;
    if (contains("47", code[1]) && is_letter(code[2]))
        return is_lower(code[2]) ? 1 + (code[2] - 'a') : 1 + kLetters + (code[2] - 'A');
    if (is_letter(code[1]) && base62_value(code[2]) >= 0)
        return kFirstTwoCharacterIndex + kBase62Digits * (to_upper(code[1]) - 'A') + base62_value(code[2]);
    return std::nullopt;
}

std::optional<RoverLocation> rover_location(int index) {
    if (index < 0 || index >= std::ssize(rovers))
        return std::nullopt;
    return rovers[static_cast<std::size_t>(index)];
}

void release_rover_table() {
    rovers = {};
}

}  // namespace zelvanor
