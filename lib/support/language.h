#pragma once
/// Numbered texts in the user's language, with English serving whatever a translation lacks.

#include <string>
#include <type_traits>

namespace zelvanor {

inline constexpr char kEnglish = 'e';

/// The first letter of the selected language's file name.
inline char language_letter = kEnglish;

/// The text with this number, or a placeholder that names the number. It stays valid until the language
/// changes or the texts are released.
const std::string& get_text(int number);

/// Selects a language and installs its month names in the date formatter.
void select_language(char letter);

/// The name of the selected language's file.
std::string text_file_name();

void release_language_texts();

/// The untyped core of `format_language_text`. `signature` has a letter per argument: 'd' for int, 'l' for
/// long, 'f' for double and 's' for a C string.
std::string format_checked_text(int number, const char* signature, ...);

template <typename T>
constexpr char format_argument_letter() {
    if constexpr (std::is_same_v<T, double>)
        return 'f';
    else if constexpr (std::is_integral_v<T>)
        return sizeof(T) > sizeof(int) ? 'l' : 'd';
    else {
        static_assert(std::is_convertible_v<T, const char*>, "pass numbers and C strings");
        return 's';
    }
}

/// Uses a numbered text as a printf format. The text comes from a file, so its conversions are checked
/// against the arguments first: English replaces a translation that does not fit, and English that does
/// not fit is returned as it stands.
template <typename... Arguments>
std::string format_language_text(int number, Arguments... arguments) {
    static constexpr char kSignature[] = {format_argument_letter<Arguments>()..., '\0'};
    return format_checked_text(number, kSignature, arguments...);
}

}  // namespace zelvanor
