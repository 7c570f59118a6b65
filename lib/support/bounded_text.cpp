/*
 * Writes and appends text within a given buffer size, built on two cores: one appends formatted
 * text, the other copies plain text. Both return the length the full text would have had, so a
 * result equal to or above the size means that something was cut. The variadic and fatal forms
 * wrap these cores and differ in how they react to that result.
 */
#include "lib/support/bounded_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/support/fatal.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

[[gnu::format(printf, 4, 0)]] int vsnprintf_append(bool report, char* buffer, size_t size, const char* format,
                                                   va_list arguments) {
    const size_t length = strnlen(buffer, size);
    // The buffer must already hold a terminated text, since its end is where the new text goes.
    // Without a terminator inside `size`, no room would be left to write in.
    ZELVANOR_ASSERT(length < size);
    const int added = std::vsnprintf(buffer + length, size - length, format, arguments);
    if (report && (added < 0 || length + added >= size))
        std::fprintf(stderr, "snprintf_append: %ld/%ld/%ld\n%s\n%s\n", static_cast<long>(length),
                     static_cast<long>(added), static_cast<long>(size), buffer, format);
    // With "abc" in a buffer of 8, appending "defgh" leaves "abcdefg" and returns 8.
    return static_cast<int>(length) + added;
}

/// The text in a buffer that may hold no terminator, as far as `size` allows.
std::string text_within(const char* buffer, size_t size) {
    return {buffer, strnlen(buffer, size)};
}

}  // namespace

int snprintf_err(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    // A length equal to the size is already too long, because the terminator needs a byte as well.
    if (length < 0 || static_cast<size_t>(length) >= size)
        fatal_exit(format_text("snprintf_err : %d/%ld bytes\nFormat string '%s'", length,
                               static_cast<long>(size), format));
    return length;
}

int snprintf_append(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf_append(true, buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int snprintf_append_quiet(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf_append(false, buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

size_t strlcpy(char* destination, std::string_view source, size_t size) {
    // With a size of 0 nothing is written, not even a terminator, and `size - 1` would wrap
    // around.
    if (size > 0) {
        const size_t copied = std::min(source.size(), size - 1);
        // Unlike a plain copy, `move` allows the source to overlap the destination.
        std::char_traits<char>::move(destination, source.data(), copied);
        destination[copied] = '\0';
    }
    return source.size();
}

size_t strlcat(char* destination, std::string_view source, size_t size) {
    const size_t length = strnlen(destination, size);
    // With "abcde" in a buffer of 8, adding "xyz" leaves room for "xy" and returns 8. If no
    // terminator is found, `length` equals `size`, so the copy gets a size of 0 and leaves the
    // buffer alone.
    return length + strlcpy(destination + length, source, size - length);
}

size_t strlcpy_err(char* destination, std::string_view source, size_t size) {
    const size_t length = strlcpy(destination, source, size);
    // The copy has already been cut here, so the message shows what did fit beside the whole
    // source. The source is copied into a string because a view need not end in a NUL.
    if (length >= size)
        fatal_exit(format_text("strlcpy overflow: dsize = %ld, rval %ld, '%s', '%s'", static_cast<long>(size),
                               static_cast<long>(length), text_within(destination, size).c_str(),
                               std::string(source).c_str()));
    return length;
}

size_t strlcat_err(char* destination, std::string_view source, size_t size) {
    const size_t length = strlcat(destination, source, size);
    if (length >= size)
        fatal_exit(format_text("strlcat overflow: dsize = %ld, rval %ld, '%s', '%s'", static_cast<long>(size),
                               static_cast<long>(length), text_within(destination, size).c_str(),
                               std::string(source).c_str()));
    return length;
}

}  // namespace zelvanor
