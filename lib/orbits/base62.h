#pragma once
/// The digits of packed designations: '0'-'9', 'A'-'Z' and 'a'-'z' stand for 0 to 61.

#include <span>
#include <string_view>

namespace zelvanor {

/// 0 to 61, or -1 for any other character.
constexpr int base62_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 36;
    return -1;
}

/// The digit for 0 to 61, or the zero byte for any other value.
constexpr char base62_char(int value) {
    constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return value >= 0 && value < 62 ? kDigits[static_cast<std::size_t>(value)] : '\0';
}

/// The number that `digits` spell, or -1 when one of them is no digit or an int cannot hold it.
int base62_decode(std::string_view digits);

/// Fills `digits` with `value` (not negative), most significant digit first, and returns what did
/// not fit: 0 when all did.
int base62_encode(std::span<char> digits, int value);

}  // namespace zelvanor
