/*
 * Rewrites text and numbers for JSON, markup, URLs, file names and plain display. The JSON, markup
 * and display forms share one loop that decodes a UTF-8 character, lets an append function write
 * its replacement, and moves on. URL and file name forms work byte by byte instead.
 */
#include "lib/support/escaping.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lib/support/text.h"
#include "lib/support/utf8.h"

namespace zelvanor {
namespace {

/// The C0 and C1 controls and DEL.
bool is_control(char32_t code) {
    return code < ' ' || (code >= 0x7F && code < 0xA0);
}

/// Calls `append(result, character)` for each character of the text and returns the result.
template <typename Append>
std::string transcribe(std::string_view text, Append append) {
    std::string result;
    // A first estimate: escapes can make the result longer than the text.
    result.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = decode_utf8(text);
        append(result, character);
        // The loop ends only if each decoded character, valid or not, covers at least one byte.
        text.remove_prefix(character.bytes);
    }
    return result;
}

void append_printable(std::string& text, const Utf8Character& character) {
    if (!character.valid)
        text += '?';
    else if (is_control(character.code) && character.code != '\n')
        text += ' ';
    else
        append_utf8(text, character.code);
}

void append_json(std::string& text, const Utf8Character& character) {
    if (character.code == '"' || character.code == '\\')
        text += {'\\', static_cast<char>(character.code)};
    else if (character.code >= ' ')
        append_utf8(text, character.code);
    else if (character.code != 0)
        append_format(text, "\\u%04x", static_cast<unsigned>(character.code));
}

void append_markup(std::string& text, const Utf8Character& character) {
    switch (character.code) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '>':
            text += "&gt;";
            break;
        case '"':
            text += "&quot;";
            break;
        case '\'':
            text += "&#39;";
            break;
        // Kept here because the default case would turn it into a blank.
        case '\t':
            text += '\t';
            break;
        case 0xFFFE:  // XML forbids these two
        case 0xFFFF:
            text += '?';
            break;
        default:
            append_printable(text, character);
    }
}

}  // namespace

void append_json_string(std::string& json, std::string_view text) {
    // Text of plain ASCII skips the decoding, with the same result. Bytes from 0x80 up fail one of
    // the two comparisons whether `char` is signed or not, so they take the slow way.
    const auto is_plain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
    json += '"';
    if (std::all_of(text.begin(), text.end(), is_plain))
        json += text;
    else
        json += transcribe(text, append_json);
    json += '"';
}

std::string json_string(std::string_view text) {
    std::string json;
    append_json_string(json, text);
    return json;
}

void append_json_fixed(std::string& json, double value, int decimals) {
    // JSON has no notation for infinities or NaN.
    if (!std::isfinite(value)) {
        json += "null";
        return;
    }
    char digits[48];
    const auto [end, error] =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, decimals);
    // `to_chars` writes no terminator, hence the explicit length. It fails when the digits exceed
    // the array, as for 1e300 with its 301 digits, and the formatter then takes over.
    if (error == std::errc())
        json.append(digits, end - digits);
    else
        append_format(json, "%.*f", decimals, value);
}

std::string json_fixed(double value, int decimals) {
    std::string json;
    append_json_fixed(json, value, decimals);
    return json;
}

std::string json_number(double value, int significant_digits) {
    // The exponent form that %g may choose is valid JSON too: 1234567 with 3 digits gives
    // 1.23e+06.
    return std::isfinite(value) ? format_text("%.*g", significant_digits, value) : "null";
}

std::string escape_markup(std::string_view text) {
    return transcribe(text, append_markup);
}

std::string percent_encode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (is_letter(c) || is_digit(c) || contains("-._~", c))
            encoded += c;
        else
            append_format(encoded, "%%%02X", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string printable_text(std::string_view text) {
    return transcribe(text, append_printable);
}

std::string safe_path_piece(std::string_view text) {
    std::string piece(text);
    for (char& c : piece)
        if (c == '/' || static_cast<unsigned char>(c) < ' ' || c == '\x7F')
            c = '_';
    // Replacing the first dot keeps "." and ".." from naming directories: "../x" has become ".._x"
    // above and ends as "_._x". The length never changes, so an empty text stays empty.
    if (piece.starts_with('.'))
        piece.front() = '_';
    return piece;
}

}  // namespace zelvanor
