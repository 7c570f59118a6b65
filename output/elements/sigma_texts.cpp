/*
 * Picks single sigmas out of the engine's text file and fits them into finished element lines. The
 * lines are loaded once and then searched by key, so the figures stay text throughout and appear
 * exactly as the engine rounded them.
 */
#include "output/elements/sigma_texts.h"

#include <algorithm>

#include "engine/fitting/element_stats.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/text.h"

namespace zelvanor {

SigmaTexts load_sigma_texts() {
    SigmaTexts sigmas;
    if (sigma_availability == kNoSigmas)
        return sigmas;
    const char* name = sigma_availability == kCovarianceSigmas ? "covar.txt" : "monte.txt";
    const std::string text = read_sigma_file(name);
    for (const std::string_view line : split(text, '\n'))
        if (line.starts_with("sigma_") || line.starts_with("Sigma_"))
            sigmas.lines.emplace_back(line);
    return sigmas;
}

std::optional<std::string> get_sigma_text(const SigmaTexts& sigmas, std::string_view key, SigmaUnit unit) {
    for (const std::string& line : sigmas.lines) {
        // The blank after the key keeps a short key from matching a longer one that begins with
        // it.
        if (!line.starts_with(key) || char_at(line, key.size()) != ' ')
            continue;
        // From "sigma_q 1.2e-7 AU (18 km)" this takes "18" for kilometres and "1.2e-7" otherwise.
        // A line without a bracket gives its own unit in either case.
        const bool in_km = unit == SigmaUnit::kKilometres && contains(line, '(');
        const std::vector<std::string_view> words =
            split_words(slice(line, in_km ? line.find('(') + 1 : key.size()));
        return words.empty() ? std::nullopt : std::optional<std::string>(words.front());
    }
    return std::nullopt;
}

std::string extra_param_sigma_key(int index) {
    return format_text("Sigma_A%d:", index + 1);
}

void insert_sigma_text(std::string& line, std::string_view label, const SigmaTexts& sigmas,
                       std::string_view key) {
    constexpr std::string_view kKilometres = "km";
    const size_t label_start = line.find(label);
    if (label_start == std::string::npos)
        return;
    const size_t value_end = line.find(' ', line.find_first_not_of(' ', label_start + label.size()));
    std::string_view head = slice(line, 0, value_end);
    const bool in_km = head.ends_with(kKilometres);
    const auto sigma = get_sigma_text(sigmas, key, in_km ? SigmaUnit::kKilometres : SigmaUnit::kOwn);
    if (!sigma)
        return;
    if (in_km)
        head.remove_suffix(kKilometres.size());

    std::string edited = std::string(head) + " +/- " + *sigma;
    const size_t next_column = line.find_first_not_of(' ', value_end);
    if (next_column != std::string::npos) {
        // The next column keeps its place if there is room. With a value ending at 10 and the
        // sigma "1.2e-7", the text reaches 21: a column at 30 stays there, while one at 15 moves
        // to 22, after one blank.
        edited.resize(std::max(edited.size() + 1, next_column), ' ');
        edited += trim_trailing_blanks(slice(line, next_column));
    }
    line = std::move(edited);
}

}  // namespace zelvanor
