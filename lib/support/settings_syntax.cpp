#include "lib/support/settings_syntax.h"

#include <algorithm>

#include "lib/support/text.h"

namespace zelvanor {
namespace {

/// Deeper objects and longer keys end the scan: a hostile file could otherwise fill the memory with keys.
constexpr size_t kDeepestNesting = 29;
constexpr size_t kLongestKey = 311;

bool is_visible_ascii(char c) {
    return c > ' ' && c < '\x7F';
}

template <typename Predicate>
std::string_view take_while(std::string_view& text, Predicate wanted) {
    const std::string_view taken =
        text.substr(0, std::find_if_not(text.begin(), text.end(), wanted) - text.begin());
    text.remove_prefix(taken.size());
    return taken;
}

/// `text` starts just after the opening quote, and is left just after the closing one.
std::string_view take_quoted(std::string_view& text) {
    const std::string_view quoted = take_while(text, [](char c) { return c != '"'; });
    text = slice(text, 1);
    return quoted;
}

std::string_view take_value(std::string_view& text) {
    if (!text.starts_with('"'))
        return take_while(text, [](char c) { return is_visible_ascii(c) && c != ',' && c != '}'; });
    text.remove_prefix(1);
    return take_quoted(text);
}

}  // namespace

std::optional<SettingEntry> parse_setting_line(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.starts_with(' '))
        return std::nullopt;
    return SettingEntry{std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

std::vector<SettingEntry> parse_json_settings(std::string_view document) {
    std::vector<SettingEntry> entries;
    std::vector<std::string> open_objects = {""};  // the key of each
    while (!document.empty() && open_objects.size() <= kDeepestNesting + 1) {
        const char c = document.front();
        document.remove_prefix(1);
        if (c == '{') {
            open_objects.push_back(open_objects.back());
        } else if (c == '}' && open_objects.size() > 1) {
            open_objects.pop_back();
        } else if (c == '"') {
            const std::string& outer = open_objects.back();
            std::string key = (outer.empty() ? "" : outer + '_') + std::string(take_quoted(document));
            take_while(document, [](char next) { return next == ':' || !is_visible_ascii(next); });
            if (document.empty() || key.size() > kLongestKey)
                break;
            if (document.starts_with('{')) {
                document.remove_prefix(1);
                open_objects.push_back(std::move(key));
            } else {
                entries.push_back({std::move(key), std::string(take_value(document))});
            }
        }
    }
    return entries;
}

}  // namespace zelvanor
