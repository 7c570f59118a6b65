#include "lib/support/text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace zelvanor {
namespace {

std::string_view skip_space(std::string_view text) {
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    return text;
}

/// The text from where std::from_chars should start, which takes neither white space nor a plus sign;
/// empty when no digit or point follows the sign.
std::string_view number_start(std::string_view text) {
    text = skip_space(text);
    const bool has_sign = text.starts_with('+') || text.starts_with('-');
    const char first = char_at(text, has_sign ? 1 : 0);
    if (!is_digit(first) && first != '.')
        return "";
    return slice(text, text.starts_with('+') ? 1 : 0);
}

template <typename Real>
std::optional<Real> take_real(std::string_view& text) {
    const std::string_view start = number_start(text);
    Real value = 0;
    const auto result = std::from_chars(start.data(), start.data() + start.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    text = start.substr(result.ptr - start.data());
    return value;
}

}  // namespace

void append_vformat(std::string& text, const char* format, va_list arguments) {
    char line[256];
    va_list second_try;
    va_copy(second_try, arguments);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    if (length >= static_cast<int>(sizeof line)) {
        const size_t old_size = text.size();
        text.resize(old_size + length);
        std::vsnprintf(text.data() + old_size, static_cast<size_t>(length) + 1, format, second_try);
    } else if (length > 0) {
        text.append(line, length);
    }
    va_end(second_try);
}

void append_format(std::string& text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    append_vformat(text, format, arguments);
    va_end(arguments);
}

std::string format_text(const char* format, ...) {
    std::string text;
    va_list arguments;
    va_start(arguments, format);
    append_vformat(text, format, arguments);
    va_end(arguments);
    return text;
}

std::string lower_case(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), to_lower);
    return lowered;
}

bool is_all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

std::string_view trim_trailing_blanks(std::string_view text) {
    const auto ends_line = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    text = text.substr(0, std::find_if(text.begin(), text.end(), ends_line) - text.begin());
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view trim(std::string_view text) {
    text = skip_space(text);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string fixed_width(std::string_view text, size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

void overwrite_at(std::string& line, size_t offset, std::string_view field) {
    if (line.size() < offset)
        line.resize(offset, ' ');
    line.replace(offset, field.size(), field);
}

int replace_all_in_string(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty())
        return 0;
    std::string result;
    int count = 0;
    size_t done = 0;
    for (size_t found = text.find(search); found != std::string::npos; found = text.find(search, done)) {
        result.append(text, done, found - done).append(replacement);
        done = found + search.size();
        ++count;
    }
    if (count > 0)
        text = result.append(text, done);
    return count;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    for (text = skip_space(text); !text.empty(); text = skip_space(text)) {
        words.push_back(text.substr(0, std::find_if(text.begin(), text.end(), is_space) - text.begin()));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string_view> pieces = split(text, '\n');
    if (pieces.back().empty())
        pieces.pop_back();
    std::vector<std::string> lines;
    lines.reserve(pieces.size());
    for (const std::string_view piece : pieces)
        lines.emplace_back(piece.substr(0, piece.find('\r')));
    return lines;
}

std::optional<double> take_double(std::string_view& text) {
    return take_real<double>(text);
}

std::optional<long double> take_long_double(std::string_view& text) {
    return take_real<long double>(text);
}

std::optional<int> take_int(std::string_view& text) {
    const std::string_view start = number_start(text);
    int value = 0;
    const auto result = std::from_chars(start.data(), start.data() + start.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range)
        value = start.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    text = start.substr(result.ptr - start.data());
    return value;
}

double text_to_double(std::string_view text) {
    return take_double(text).value_or(0);
}

int text_to_int(std::string_view text) {
    return take_int(text).value_or(0);
}

}  // namespace zelvanor
