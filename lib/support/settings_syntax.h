#pragma once
/// The two forms of a settings file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

struct SettingEntry {
    std::string key;
    std::string value;
};

/// Splits "KEY=value" at the first '='; nothing is trimmed. A line that starts with a blank or has no '='
/// is a comment.
std::optional<SettingEntry> parse_setting_line(std::string_view line);

/// The members of a JSON document in their order, the names of nested objects joined with '_'. Texts have
/// no escape sequences, and arrays no meaning. Malformed text yields what can be read of it.
std::vector<SettingEntry> parse_json_settings(std::string_view document);

}  // namespace zelvanor
