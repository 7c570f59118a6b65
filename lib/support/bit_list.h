#pragma once
/// The text form of 64-bit option masks: bit numbers and ranges, such as "3-5,10,16".

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvanor {

/// Every item toggles its bits. Items outside 0 to 63, and backward ranges, are ignored. Any one
/// character separates two items; reading ends where no number follows it.
uint64_t parse_bit_list(std::string_view text);

std::string format_bit_list(uint64_t mask);

}  // namespace zelvanor
