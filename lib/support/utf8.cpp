#include "lib/support/utf8.h"

namespace zelvanor {
namespace {

constexpr unsigned kContinuationMark = 0x80;
constexpr unsigned kPayloadBits = 6;
constexpr unsigned kPayloadMask = 0x3F;
constexpr size_t kLongestSequence = 4;

/// By length of the sequence: the high bits of its first byte, and the smallest code that needs it.
constexpr unsigned kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};
constexpr char32_t kSmallestCode[] = {0, 0, 0x80, 0x800, 0x10000};

bool is_scalar_value(char32_t code) {
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

}  // namespace

Utf8Character decode_utf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < kContinuationMark)
        return {lead, 1, true};
    size_t bytes = kLongestSequence;
    while (lead < kLeadMark[bytes])
        --bytes;
    if (bytes == 1 || bytes > text.size())
        return {};
    char32_t code = lead - kLeadMark[bytes];
    for (size_t i = 1; i < bytes; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & ~kPayloadMask) != kContinuationMark)
            return {};
        code = code << kPayloadBits | (next & kPayloadMask);
    }
    if (code < kSmallestCode[bytes] || !is_scalar_value(code))
        return {};
    return {code, bytes, true};
}

void append_utf8(std::string& text, char32_t code) {
    if (!is_scalar_value(code))
        code = kReplacementCharacter;
    size_t bytes = kLongestSequence;
    while (code < kSmallestCode[bytes])
        --bytes;
    text += static_cast<char>(kLeadMark[bytes] | code >> (kPayloadBits * (bytes - 1)));
    for (size_t left = bytes - 1; left > 0; --left)
        text += static_cast<char>(kContinuationMark | (code >> (kPayloadBits * (left - 1)) & kPayloadMask));
}

size_t utf8_length(std::string_view text) {
    size_t characters = 0;
    for (; !text.empty(); ++characters)
        text.remove_prefix(decode_utf8(text).bytes);
    return characters;
}

std::string_view utf8_prefix(std::string_view text, size_t characters) {
    size_t end = 0;
    for (; characters > 0 && end < text.size(); --characters)
        end += decode_utf8(text.substr(end)).bytes;
    return text.substr(0, end);
}

std::string_view utf8_cut(std::string_view text, size_t bytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + decode_utf8(text.substr(end)).bytes;
        if (next > bytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace zelvanor
