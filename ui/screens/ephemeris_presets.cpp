/*
 * Stores the menu's choices as one line of words in the settings and reads them back. Location and
 * step size are encoded so that each stays a single word; the start time goes last and unencoded,
 * because it may run on to the end of the line.
 */
#include "ui/screens/ephemeris_presets.h"

#include "lib/support/bit_list.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr char kBuiltInName = 'F';
constexpr std::string_view kBuiltInPreset = "500 20 10,16 1h +0";
/// An empty list would be no field at all. Each item of a list toggles its bit.
constexpr const char* kNoBits = "0,0";

// Positions of the words in a preset. The built-in preset and the format in
// `put_stored_ephem_options` must keep the same order.
enum PresetField { kLocationField, kCountField, kOptionsField, kStepField, kStartField };

std::string preset_key(char name) {
    return std::string("STORED_EPHEM_") + name;
}

std::string as_one_word(std::string text) {
    // The percent sign goes first, or the one in a new "%20" would be encoded again. "a b%"
    // becomes "a%20b%25".
    replace_all_in_string(text, "%", "%25");
    replace_all_in_string(text, " ", "%20");
    return text;
}

std::string from_one_word(std::string_view word) {
    std::string text(word);
    // The reverse order: a stored "%2520" has to become "%20", not a blank.
    replace_all_in_string(text, "%20", " ");
    replace_all_in_string(text, "%25", "%");
    return text;
}

}  // namespace

bool get_stored_ephem_options(EphemerisChoices& choices, char name) {
    std::string_view preset = get_setting(preset_key(name));
    if (preset.empty() && name == kBuiltInName)
        preset = kBuiltInPreset;
    std::vector<std::string_view> words = split_words(preset);
    // Four words are enough, since the start may be missing. This is checked before the first
    // assignment, so a failure changes nothing.
    const std::optional<int> step_count =
        words.size() > kStepField ? take_int(words[kCountField]) : std::nullopt;
    if (!step_count)
        return false;
    choices.location = from_one_word(words[kLocationField]);
    choices.step_count = *step_count;
    choices.options = parse_bit_list(words[kOptionsField]);
    choices.step_text = from_one_word(words[kStepField]);
    // Takes the preset from the fifth word to its end, so a start such as "2024 Jan 5" keeps its
    // blanks.
    choices.start_text =
        words.size() > kStartField ? preset.substr(words[kStartField].data() - preset.data()) : "";
    return true;
}

void put_stored_ephem_options(const EphemerisChoices& choices, char name) {
    set_setting(preset_key(name),
                format_text("%s %d %s %s %s", as_one_word(choices.location).c_str(), choices.step_count,
                            choices.options != 0 ? format_bit_list(choices.options).c_str() : kNoBits,
                            as_one_word(choices.step_text).c_str(), choices.start_text.c_str()));
}

}  // namespace zelvanor
