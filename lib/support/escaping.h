#pragma once
/// Making outside text safe for the place it goes to.

#include <string>
#include <string_view>

namespace zelvanor {

/// A JSON string with its quotes. NUL bytes are dropped and invalid UTF-8 becomes U+FFFD.
std::string json_string(std::string_view text);

/// A JSON number with a fixed count of decimals, or of significant digits; "null" when it is not finite.
std::string json_fixed(double value, int decimals);
std::string json_number(double value, int significant_digits);

/// `json_string` and `json_fixed` appended to a text, for documents of many thousand values.
void append_json_string(std::string& json, std::string_view text);
void append_json_fixed(std::string& json, double value, int decimals);

/// Text for an XML or HTML element or attribute: & < > " ' become references. Control bytes other than
/// tab and line feed become blanks and invalid UTF-8 becomes '?', so that columns stay aligned.
std::string escape_markup(std::string_view text);

/// Text for a piece of a URL: all but letters, digits and -._~ is percent-encoded.
std::string percent_encode(std::string_view text);

/// Text for the terminal: control characters other than line feed become blanks, invalid UTF-8 '?'.
std::string printable_text(std::string_view text);

/// Text for a piece of a file name: '/', control bytes and a leading '.' become '_'.
std::string safe_path_piece(std::string_view text);

}  // namespace zelvanor
