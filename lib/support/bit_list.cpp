/*
 * Converts a 64-bit mask to and from a list of bit numbers and ranges, working on whole runs of
 * bits.
 */
#include "lib/support/bit_list.h"

#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr int kLastBit = 63;

bool has_bit(uint64_t mask, int bit) {
    // The formatter asks for bit 64 when a run reaches bit 63, and shifting a 64-bit value that
    // far is undefined.
    return bit <= kLastBit && (mask >> bit & 1) != 0;
}

uint64_t bit_range(int first, int last) {
    if (first < 0 || first > last || last > kLastBit)
        return 0;
    // For 3-5 this is 64 - 8 = 56, bits 3, 4 and 5. With `last` at 63 the first term wraps to 0,
    // and the unsigned subtraction still sets `first` to 63.
    return (uint64_t{2} << last) - (uint64_t{1} << first);
}

}  // namespace

uint64_t parse_bit_list(std::string_view text) {
    uint64_t mask = 0;
    while (const std::optional<int> first = take_int(text)) {
        std::optional<int> last = first;
        if (text.starts_with('-')) {
            text.remove_prefix(1);
            last = take_int(text);
        }
        // A range without its end, such as "3-", is dropped, and the items before it stay.
        if (!last)
            break;
        // Toggling means that "3-5,4" leaves bits 3 and 5.
        mask ^= bit_range(*first, *last);
        // A comma ends an item, and so does any other character that stands where one belongs.
        if (!text.empty())
            text.remove_prefix(1);
    }
    return mask;
}

std::string format_bit_list(uint64_t mask) {
    std::string list;
    for (int bit = 0; bit <= kLastBit; ++bit) {
        if (!has_bit(mask, bit))
            continue;
        const int first = bit;
        while (has_bit(mask, bit + 1))
            ++bit;
        append_format(list, "%s%d", list.empty() ? "" : ",", first);
        if (bit > first)
            append_format(list, "-%d", bit);
    }
    return list;
}

}  // namespace zelvanor
