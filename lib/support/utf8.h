#pragma once
/// UTF-8 text. A byte that starts no valid sequence counts as one character.

#include <string>
#include <string_view>

namespace zelvanor {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Character {
    char32_t code = kReplacementCharacter;
    size_t bytes = 1;
    bool valid = false;
};

/// The first character of a text that is not empty.
Utf8Character decode_utf8(std::string_view text);

void append_utf8(std::string& text, char32_t code);

/// The number of characters.
size_t utf8_length(std::string_view text);

/// The first `characters` characters.
std::string_view utf8_prefix(std::string_view text, size_t characters);

/// What follows them.
inline std::string_view utf8_skip_chars(std::string_view text, size_t characters) {
    return text.substr(utf8_prefix(text, characters).size());
}

/// The longest start of the text that has at most `bytes` bytes and splits no character.
std::string_view utf8_cut(std::string_view text, size_t bytes);

}  // namespace zelvanor
