#pragma once
/// Text of any length: formatting, safe access by column, trimming, splitting and reading numbers.
/// Texts are bytes; the character classes are those of ASCII whatever the locale.

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

[[gnu::format(printf, 1, 2)]] std::string format_text(const char* format, ...);
[[gnu::format(printf, 2, 3)]] void append_format(std::string& text, const char* format, ...);
[[gnu::format(printf, 2, 0)]] void append_vformat(std::string& text, const char* format, va_list arguments);

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool is_letter(char c) {
    return is_upper(c) || is_lower(c);
}
constexpr bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr char to_upper(char c) {
    return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char to_lower(char c) {
    return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string lower_case(std::string_view text);

/// The byte at a zero-based offset; NUL past the end.
constexpr char char_at(std::string_view text, size_t offset) {
    return offset < text.size() ? text[offset] : '\0';
}

/// Up to `count` bytes from a zero-based offset; empty past the end.
constexpr std::string_view slice(std::string_view text, size_t offset,
                                 size_t count = std::string_view::npos) {
    return offset < text.size() ? text.substr(offset, count) : std::string_view("");
}

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

constexpr bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

/// When `text` starts with `prefix`, moves it past that and returns true.
constexpr bool take_prefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// What follows the first `marker`; empty when there is none.
constexpr std::string_view text_after(std::string_view text, std::string_view marker) {
    const size_t at = text.find(marker);
    return at == std::string_view::npos ? std::string_view("") : text.substr(at + marker.size());
}

/// True for a text of blanks only, and for the empty text.
constexpr bool is_blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

/// True for a text of one or more digits and nothing else.
bool is_all_digits(std::string_view text);

/// The text up to its first CR, LF or NUL, without the blanks before that point.
std::string_view trim_trailing_blanks(std::string_view text);

/// The text without white space at either end.
std::string_view trim(std::string_view text);

/// The text cut, or padded on the right with blanks, to exactly `width` bytes.
std::string fixed_width(std::string_view text, size_t width);

/// Writes `field` over the bytes from a zero-based offset, padding a short line with blanks first.
void overwrite_at(std::string& line, size_t offset, std::string_view field);

/// Replaces every occurrence and returns their number. A replacement is not searched again; an empty
/// search text replaces nothing.
int replace_all_in_string(std::string& text, std::string_view search, std::string_view replacement);

/// The pieces between separators, empty ones included; they point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The runs of bytes between white space; they point into `text`.
std::vector<std::string_view> split_words(std::string_view text);

/// The lines of a text, each cut at its first CR or LF.
std::vector<std::string> split_lines(std::string_view text);

/// Reads the decimal number at the start of `text`, after any white space, and moves `text` past it.
/// Nothing, with `text` unchanged, when no number stands there. "nan" and "inf" are not numbers, and an
/// integer that overflows gives the nearest limit.
std::optional<double> take_double(std::string_view& text);
std::optional<long double> take_long_double(std::string_view& text);
std::optional<int> take_int(std::string_view& text);

/// The number at the start of a text, read as above; 0 when there is none.
double text_to_double(std::string_view text);
int text_to_int(std::string_view text);

}  // namespace zelvanor
