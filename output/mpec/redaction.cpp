/*
 * Decides how much of an observation is hidden, and makes the text that takes the place of hidden
 * columns. The decision combines the line's reference with the station rules in the settings. For
 * the text, `deal_redaction_words` first places the words of a notice over all redacted lines of a
 * page; `next_redaction_filler` must then be called once for each of those lines, in order, as the
 * filler counts them and carries the random generator along.
 */
#include "output/mpec/redaction.h"

#include <algorithm>
#include <utility>

#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "obs/formats/line_columns.h"
#include "output/mpec/page_links.h"

namespace zelvanor {
namespace {

// Searched in this order up to the first empty setting, so a gap hides the settings after it.
constexpr std::string_view kRedactionKeys[] = {"REDACTED",  "REDACTED2", "REDACTED3", "REDACTED4",
                                               "REDACTED5", "REDACTED6", "REDACTED7", "REDACTED8",
                                               "REDACTED9", "REDACTED:"};
constexpr std::string_view kWords[] = {"Astrometry", "redacted;", "click", "here", "for", "explanation"};
constexpr std::string_view kFillerStart = "<code class=\"neocp\">";
constexpr std::string_view kFillerEnd = "</code>";

constexpr size_t kFirstWordColumn = 2;
constexpr size_t kWordColumns = 47;
constexpr size_t kNarrowestFiller = 52;

using WordPlaces = std::vector<RedactionFiller::WordPlace>;

/// `rule` is what follows the station code in an entry of the settings.
bool rule_redacts(std::string_view rule, char program_code, bool heliocentric) {
    // For station 568, the entry "568" redacts everything and "568*" whatever is not heliocentric.
    // Characters after the first of the rule are program codes: "568*ab" also redacts heliocentric
    // lines whose code is 'a' or 'b'.
    return rule.empty() || (rule.front() == '*' && !heliocentric) || contains(rule.substr(1), program_code);
}

// The places must be sorted, as each is compared with its successor. The `>=` keeps at least one
// random character between two words on a line.
bool words_fit(const WordPlaces& places) {
    for (size_t i = 0; i < places.size(); ++i) {
        const size_t end = places[i].column + kWords[i].size();
        const bool shares_line = i + 1 < places.size() && places[i + 1].line == places[i].line;
        if (end > kNarrowestFiller || (shares_line && end >= places[i + 1].column))
            return false;
    }
    return true;
}

std::string random_characters(std::mt19937& generator, size_t count) {
    constexpr unsigned kChoices = 90;
    std::string text;
    // Draws from ' ' to 'y' and skips blanks and characters that matter in markup, so the result
    // needs no escaping. A skipped draw is repeated, which keeps the length exact.
    while (text.size() < count)
        if (const char c = static_cast<char>(' ' + generator() % kChoices); !contains(" \"&<>~", c))
            text += c;
    return text;
}

}  // namespace

bool is_redacted_observation(std::string_view line, bool heliocentric) {
    const std::string_view code = column_text(line, kStationColumns);
    for (const std::string_view key : kRedactionKeys) {
        const std::string& value = get_setting(key);
        if (value.empty())
            break;
        // Only the station's first entry in a setting counts; where it does not redact, the next setting may.
        const std::vector<std::string_view> entries = split_words(value);
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [code](std::string_view text) { return text.starts_with(code); });
        if (entry != entries.end() &&
            rule_redacts(entry->substr(code.size()), column_char(line, kNote1Column), heliocentric))
            return true;
    }
    return false;
}

Redaction redaction_of_line(std::string_view line, bool heliocentric) {
    const std::string_view reference = column_text(line, kReferenceColumns);
    // Tested before the single '!', which it would also match. The settings alone never lead to
    // more than `kPosition`.
    if (reference.starts_with("!!"))
        return Redaction::kFull;
    return reference.starts_with('!') || is_redacted_observation(line, heliocentric) ? Redaction::kPosition
                                                                                     : Redaction::kNone;
}

RedactionFiller deal_redaction_words(size_t n_redacted_lines) {
    constexpr int kAttempts = 100;
    RedactionFiller filler{std::mt19937(current_time_ns())};
    // Zero lines must not reach the modulo below. On a single line the words need 42 characters
    // and 5 gaps, 47 of the 50 columns from 2 to 51, so the attempts may well all fail; the filler
    // then has no words.
    for (int attempt = 0; attempt < kAttempts && n_redacted_lines > 0 && filler.places.empty(); ++attempt) {
        WordPlaces places(std::size(kWords));
        for (RedactionFiller::WordPlace& place : places)
            place = {filler.generator() % n_redacted_lines,
                     kFirstWordColumn + filler.generator() % kWordColumns};
        // Sorting by line and column gives the first word the first place, so the notice reads in
        // order.
        std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
            return std::pair(a.line, a.column) < std::pair(b.line, b.column);
        });
        if (words_fit(places))
            filler.places = places;
    }
    return filler;
}

std::string next_redaction_filler(RedactionFiller& filler, size_t width) {
    std::string markup(kFillerStart);
    size_t column = 0;
    for (size_t i = 0; i < filler.places.size(); ++i) {
        if (filler.places[i].line != filler.next_line)
            continue;
        // The difference is unsigned; it cannot wrap, because `words_fit` accepted the places. A
        // word of 4 characters at column 10 is preceded by 10 random ones and leaves `column` at
        // 14. Only visible characters count, not tags.
        markup += random_characters(filler.generator, filler.places[i].column - column);
        markup.append(kFillerEnd).append("<a href='").append(kRedactionPage).append("'>");
        markup.append(kWords[i]).append("</a>").append(kFillerStart);
        column = filler.places[i].column + kWords[i].size();
    }
    ++filler.next_line;
    return markup.append(random_characters(filler.generator, width - column)).append(kFillerEnd);
}

}  // namespace zelvanor
