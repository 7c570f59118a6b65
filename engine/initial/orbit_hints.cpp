#include "engine/initial/orbit_hints.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <vector>

#include "engine/dynamics/orbit_model.h"
#include "lib/orbits/designation.h"
#include "lib/support/files.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr char kDefaultHintsFile[] = "hints.def";
constexpr std::string_view kIgnoreWord = "ignore";

/// Nothing when the user's own file is there but cannot be read: it must not be replaced then.
std::optional<std::vector<std::string>> load_hint_lines() {
    if (auto lines = load_text_lines(kHintsFile))
        return lines;
    if (errno != ENOENT)
        return std::nullopt;
    return load_text_lines(kDefaultHintsFile).value_or(std::vector<std::string>());
}

/// The designation that a line starts with: its first 12 columns, or only its first word when it was
/// typed without the padding.
std::string_view hinted_designation(std::string_view line) {
    const std::string_view columns = slice(line, 0, kPackedDesignationLength);
    const char next = char_at(line, kPackedDesignationLength);
    if ((next == ' ' || next == '\0') && !contains(columns, '=') && !contains(columns, kIgnoreWord))
        return trim(columns);
    const std::vector<std::string_view> words = split_words(line);
    return words.empty() ? std::string_view() : words.front();
}

bool is_hint_for(std::string_view line, std::string_view key) {
    const std::string_view designation = hinted_designation(line);
    return !designation.empty() && (designation == key || designation == compact_packed_id(key));
}

std::optional<std::string_view> item_value(std::string_view line, std::string_view label) {
    const size_t start = line.find(label);
    return start == std::string_view::npos ? std::nullopt : std::optional(slice(line, start + label.size()));
}

std::optional<unsigned> hexadecimal_item(std::string_view line, std::string_view label) {
    const std::string_view text = item_value(line, label).value_or("");
    unsigned value = 0;
    const bool is_read = std::from_chars(text.data(), text.data() + text.size(), value, 16).ec == std::errc();
    return is_read ? std::optional(value) : std::nullopt;
}

OrbitHint parse_hint(std::string_view line) {
    OrbitHint hint;
    hint.ignore = contains(line, kIgnoreWord);
    line = line.substr(0, line.find(" Constraint="));
    hint.perturbers = hexadecimal_item(line, " p=");
    hint.model = hexadecimal_item(line, " model=");
    for (int k = 1; k <= OrbitHint::kMaxExtraParams; ++k) {
        std::string_view text = item_value(line, format_text(" A%d=", k)).value_or("");
        if (const std::optional<double> value = take_double(text)) {
            hint.extra_params[k - 1] = *value;
            hint.n_extra_params = k;
        }
    }
    return hint;
}

}  // namespace

OrbitHint find_orbit_hint(std::string_view key) {
    for (const std::string& line : load_hint_lines().value_or(std::vector<std::string>()))
        if (is_hint_for(line, trim(key)))
            return parse_hint(line);
    return {};
}

std::string format_orbit_hint(std::string_view packed_id, const OrbitVector& orbit,
                              std::string_view constraint) {
    std::string items;
    if (perturber_mask >= perturber_bit(kIo))
        append_format(items, " p=%x", perturber_mask);
    if (force_model != kGravityOnly)
        append_format(items, " model=%x", force_model);
    // The date of an impulse needs fixed decimals; accelerations would vanish in them.
    for (int i = kStateParams; i < n_orbit_params; ++i)
        append_format(items, force_model == kImpulse ? " A%d=%f" : " A%d=%e", i - kStateParams + 1, orbit[i]);
    if (!constraint.empty())
        items.append(" Constraint=").append(constraint);
    return items.empty() ? items : fixed_width(packed_id, kPackedDesignationLength) + items;
}

bool store_orbit_hint(std::string_view packed_id, std::string_view line) {
    std::optional<std::vector<std::string>> lines = load_hint_lines();
    if (!lines)
        return false;
    const std::string columns = fixed_width(packed_id, kPackedDesignationLength);
    const auto old_line = std::find_if(lines->rbegin(), lines->rend(),
                                       [&](const std::string& text) { return text.starts_with(columns); });
    if (old_line == lines->rend() ? line.empty() : *old_line == line)
        return true;
    if (old_line != lines->rend())
        lines->erase(std::next(old_line).base());
    if (!line.empty())
        lines->emplace_back(line);

    std::string text;
    for (const std::string& kept : *lines)
        text.append(kept).push_back('\n');
    return replace_program_file(kHintsFile, text);
}

}  // namespace zelvanor
