// Observation lines for tests, made by changing columns of one real line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/support/text.h"

namespace zelvanor {

struct ColumnEdit {
    std::size_t column;  ///< from 1
    std::string_view text;
};

/// The discovery observation of 2014 AA, at night and high in the sky.
inline constexpr std::string_view kPlainLine =
    "     K14A00A  C2014 01 01.26257 05 32 35.55 +13 59 45.0          19.1 Vq~0yn5G96";

inline std::string edited_line(std::initializer_list<ColumnEdit> edits,
                               std::string_view original = kPlainLine) {
    std::string line(original);
    for (const ColumnEdit& edit : edits)
        overwrite_at(line, edit.column - 1, edit.text);
    return line;
}

/// The plain line at another time of its night: `digits` are the last three decimals of the day.
inline std::string line_at(std::string_view digits) {
    return edited_line({{29, digits}});
}

inline std::string file_of(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines)
        text.append(line) += '\n';
    return text;
}

}  // namespace zelvanor
