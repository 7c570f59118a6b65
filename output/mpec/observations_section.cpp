/*
 * Turns observation lines into linked markup and hides what may not be shown.
 * `classify_observation_lines` comes first: it pads, numbers and judges each line, and the other
 * functions work from its results. Hidden columns are replaced by filler of the same width, so the
 * lines stay aligned.
 */
#include "output/mpec/observations_section.h"

#include <algorithm>

#include "lib/support/escaping.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"
#include "output/mpec/page_links.h"

namespace zelvanor {
namespace {

/// Between the designation and the station code.
constexpr Columns kBodyColumns{13, 77};
/// The notes and the day.
constexpr Columns kUnredactedBodyColumns{13, 25};

bool is_redacted(const PageObservationLine& line) {
    return line.redaction != Redaction::kNone;
}

std::string body_markup(std::string_view text) {
    constexpr std::string_view kRadarReference = "JPLRS";
    // Escaping comes before the link goes in, as it would otherwise turn the link's own tags into
    // text.
    std::string markup = escape_markup(text);
    if (contains(markup, kRadarReference))
        replace_all_in_string(markup, kRadarReference, html_link(kRadarAddress, kRadarReference));
    return markup;
}

std::string line_markup(const PageObservationLine& line, std::string_view suffix, RedactionFiller& filler) {
    // Nothing of a fully redacted line is used, neither designation nor station. Blanks stand in
    // for both, and there is no cross-reference that could give them away.
    if (line.redaction == Redaction::kFull)
        return std::string(kDesignationColumns.width(), ' ') +
               next_redaction_filler(filler, kBodyColumns.width()) +
               std::string(kStationColumns.width(), ' ');

    std::string markup = cross_reference(EntryKind::kObservation, suffix, line.number,
                                         column_text(line.text, kDesignationColumns));
    // The notes and the day stay readable, and the filler covers the rest of the body up to the
    // station code.
    if (line.redaction == Redaction::kPosition)
        markup += body_markup(column_text(line.text, kUnredactedBodyColumns)) +
                  next_redaction_filler(filler, kBodyColumns.width() - kUnredactedBodyColumns.width());
    else
        markup += body_markup(column_text(line.text, kBodyColumns));
    return markup + station_link(column_text(line.text, kStationColumns));
}

}  // namespace

std::vector<PageObservationLine> classify_observation_lines(std::span<const std::string> lines,
                                                            bool heliocentric) {
    std::vector<PageObservationLine> classified;
    int number = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("COM "))
            continue;
        const std::string text = fixed_width(line, kObsLineLength);
        Redaction redaction = redaction_of_line(text, heliocentric);
        // A second line of an observation, marked by a small s, r or v, shares the number of the
        // line before it and is redacted at least as strictly. This needs `Redaction` to be
        // ordered from mild to strict. Lines with notes C, S, s get the numbers 1, 2, 2. With no
        // line before it, such a line counts as a new observation.
        if (!classified.empty() && contains("srv", column_char(text, kNote2Column)))
            redaction = std::max(redaction, classified.back().redaction);
        else
            ++number;
        // The length is taken from the line as given, because `text` has already been brought to
        // the full width.
        classified.push_back({text, number, redaction, line.size() == kObsLineLength});
    }
    return classified;
}

bool has_neocp_line(PageObservations lines) {
    return std::any_of(lines.begin(), lines.end(), [](const PageObservationLine& line) {
        // Lines that were not of full length don't count, nor do those whose remark says that the
        // object was removed.
        return line.had_80_columns && column_text(line.text, kReferenceColumns) == "NEOCP" &&
               !column_text(line.text, kRemarkColumns).starts_with("Removed");
    });
}

bool has_redacted_line(PageObservations lines) {
    return std::any_of(lines.begin(), lines.end(), is_redacted);
}

std::set<std::string> hidden_stations(PageObservations lines) {
    std::set<std::string> codes;
    for (const PageObservationLine& line : lines)
        if (line.redaction == Redaction::kFull)
            codes.emplace(column_text(line.text, kStationColumns));
    // This needs a second pass because a visible line may come before or after a hidden one. A
    // station with one full and one position redaction is not hidden, as its code is printed on
    // the latter line.
    for (const PageObservationLine& line : lines)
        if (line.redaction != Redaction::kFull)
            codes.erase(std::string(column_text(line.text, kStationColumns)));
    return codes;
}

std::string observations_section(PageObservations lines, std::string_view suffix) {
    // Filler is dealt for the exact number of redacted lines, and `line_markup` draws on it in
    // order, so each line should be rendered once.
    RedactionFiller filler = deal_redaction_words(std::count_if(lines.begin(), lines.end(), is_redacted));
    std::string section;
    for (const PageObservationLine& line : lines)
        section += line_markup(line, suffix, filler) + '\n';
    return section;
}

}  // namespace zelvanor
