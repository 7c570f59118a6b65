/*
 * Chooses what to say about the selection and makes it fit for display. The number of selected
 * observations decides between a hint, the facts or station details of one, and a summary of
 * several. Whichever lines result then pass through the same last steps: empty ones go, long ones
 * are cut, short blocks are filled up and control bytes are dealt with.
 */
#include "ui/screens/observation_info.h"

#include <vector>

#include "lib/bodies/planet_source.h"
#include "lib/support/escaping.h"
#include "lib/support/language.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/support/version.h"
#include "output/observations/details_file.h"
#include "ui/screens/observation_facts.h"
#include "ui/screens/selection_summary.h"
#include "ui/session.h"

namespace zelvanor {
namespace {

constexpr int kNothingSelectedText = 2025;
constexpr int kNoDetailsText = 2026;
constexpr size_t kLongestLine = 109;
constexpr size_t kFullBlockLines = 5;

using Lines = std::vector<std::string>;

Lines station_lines_on_file(std::string_view code) {
    constexpr size_t kMostLines = 8;
    Lines lines;
    // A file that cannot be read counts as having no blocks. Several blocks may match, and their
    // lines are joined in file order.
    for (const DetailsBlock& block :
         read_details_file(kDetailsFileName).value_or(std::vector<DetailsBlock>()))
        if (block.heading.starts_with(code))
            lines.insert(lines.end(), block.lines.begin(), block.lines.end());
    if (lines.size() > kMostLines)
        lines.resize(kMostLines);
    return lines;
}

/// A header can run to any length, and must not push the rest of the display off the screen.
Lines header_lines_that_fit(const ObservationRecord& obs) {
    constexpr size_t kMostBytes = 499;
    Lines lines;
    size_t bytes = 0;
    for (const std::string_view whole : obs.obs_details) {
        const std::string_view line = utf8_cut(whole, kLongestLine);
        // Counts the line as cut, plus its line end. Four lines of 109 bytes make 440; a fifth
        // would make 550, so the loop stops there and does not try later, shorter lines.
        bytes += line.size() + 1;
        if (bytes > kMostBytes)
            break;
        lines.emplace_back(line);
    }
    return lines;
}

Lines details_view(const ObservationRecord& obs) {
    // The observation's own header lines take precedence over the details file.
    const Lines lines =
        obs.obs_details.empty() ? station_lines_on_file(obs.mpc_code) : header_lines_that_fit(obs);
    return lines.empty() ? split_lines(get_text(kNoDetailsText)) : lines;
}

Lines lines_for_selection(std::span<const ObservationRecord> observations) {
    std::vector<const ObservationRecord*> selected;
    for (const ObservationRecord& obs : observations)
        if (is_selected(obs))
            selected.push_back(&obs);
    if (selected.empty())
        return split_lines(get_text(kNothingSelectedText));
    if (selected.size() > 1)
        return format_selection_summary(selected, observations.size());
    if (obs_info_details_view)
        return details_view(*selected.front());
    // The pointer leads into the span itself, so the subtraction gives the index.
    return format_observation_facts(observations, selected.front() - observations.data(),
                                    alternative_obs_info);
}

}  // namespace

std::string format_observation_info(std::span<const ObservationRecord> observations) {
    Lines lines = lines_for_selection(observations);
    // Must precede the count below, or empty lines would make a short block seem full.
    std::erase(lines, "");
    std::string text;
    for (const std::string& line : lines)
        text.append(utf8_cut(line, kLongestLine)).append("\n");
    if (lines.size() < kFullBlockLines)
        text += format_text("Version %s\n", version_date().text) + describe_ephemeris();
    return printable_text(text);
}

}  // namespace zelvanor
