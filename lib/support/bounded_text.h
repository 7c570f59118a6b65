#pragma once
/// Writing into fixed-size character buffers. The routines differ in what they do when the text does not
/// fit. The `_err` forms end the process, so they are for texts whose length we control; text from a file,
/// a setting or the user goes through a cutting form, or into a std::string (text.h).

#include <cstddef>
#include <string_view>

namespace zelvanor {

/// Returns the length written. Fatal when the text does not fit.
[[gnu::format(printf, 3, 4)]] int snprintf_err(char* buffer, size_t size, const char* format, ...);

/// Appends to the text in the buffer and returns the length it tried to make. What does not fit is cut
/// and, by the first form, reported on the standard error stream.
[[gnu::format(printf, 3, 4)]] int snprintf_append(char* buffer, size_t size, const char* format, ...);
[[gnu::format(printf, 3, 4)]] int snprintf_append_quiet(char* buffer, size_t size, const char* format, ...);

/// The BSD routines: they cut silently, and return the length they tried to make.
size_t strlcpy(char* destination, std::string_view source, size_t size);
size_t strlcat(char* destination, std::string_view source, size_t size);

/// The same, but fatal when the text does not fit.
size_t strlcpy_err(char* destination, std::string_view source, size_t size);
size_t strlcat_err(char* destination, std::string_view source, size_t size);

/// `strlcpy` into an array, whose size is known.
template <size_t Size>
size_t strlcpy(char (&destination)[Size], std::string_view source) {
    return strlcpy(destination, source, Size);
}

}  // namespace zelvanor
