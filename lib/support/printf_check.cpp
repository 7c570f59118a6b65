#include "lib/support/printf_check.h"

#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr size_t kMostWidthDigits = 3;
constexpr char kUnusable = '?';

size_t skip_any(std::string_view& text, std::string_view characters) {
    const size_t count = std::min(text.find_first_not_of(characters), text.size());
    text.remove_prefix(count);
    return count;
}

/// Reads the conversion that follows a '%' and returns the signature letter of the argument it takes.
char take_conversion(std::string_view& format) {
    skip_any(format, "-+ #0");
    if (skip_any(format, "0123456789") > kMostWidthDigits)
        return kUnusable;
    if (skip_any(format, ".") > 1 || skip_any(format, "0123456789") > kMostWidthDigits)
        return kUnusable;
    const size_t long_marks = skip_any(format, "l");
    const char conversion = char_at(format, 0);
    format = slice(format, 1);
    if (long_marks <= 1 && contains("diuxX", conversion))
        return long_marks == 1 ? 'l' : 'd';
    if (long_marks <= 1 && contains("feEgG", conversion))
        return 'f';
    if (long_marks == 0 && contains("cs", conversion))
        return conversion == 'c' ? 'd' : 's';
    return kUnusable;
}

}  // namespace

bool format_fits_arguments(std::string_view format, std::string_view signature) {
    size_t used = 0;
    for (size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%')) {
        format.remove_prefix(at + 1);
        if (format.starts_with('%'))
            format.remove_prefix(1);
        else if (take_conversion(format) != char_at(signature, used++))
            return false;
    }
    return true;
}

}  // namespace zelvanor
