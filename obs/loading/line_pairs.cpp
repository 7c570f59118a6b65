/*
 * Brings together the two lines of one observation, whichever comes first. A line is looked up
 * under the key its partner would have, which is its own key with the case of note 2 switched; if
 * nothing waits there, it is stored under its own key. Lines with readable times wait in full,
 * undated ones as bare keys. What still waits at the end is counted by note for the user.
 */
#include "obs/loading/line_pairs.h"

#include <algorithm>
#include <utility>

#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

/// The texts from kFirstUnpairedText on count the lines with these notes, in this order.
constexpr std::string_view kPairedNotes = "VvRrSs";
// Six notes take the texts 2040 to 2045, so 'R', the third, has 2042. A change to kPairedNotes
// must keep step with the texts.
constexpr int kFirstUnpairedText = 2040;
constexpr int kUnpairedAdviceText = 2046;

/// Directives may stand before either line of a pair; those before the line in upper case win, except that
/// of two velocities the one stated later does, as it replaces the earlier.
void complete_stated_values(PendingValues& values, const PendingValues& others) {
    // Overrides count as one value: if the upper-case line has an override of the time alone, an
    // override of the magnitude before the other line is ignored.
    const auto complete = [](auto& value, const auto& other, const auto& unset) {
        if (value == unset)
            value = other;
    };
    complete(values.overrides, others.overrides, LineOverrides{});
    // One "#Sigmas" line gives both.
    if (values.sigmas == StatedSigmas{} && values.unc_time == 0) {
        values.sigmas = others.sigmas;
        values.unc_time = others.unc_time;
    }
    complete(values.ades_ids, others.ades_ids, std::string());
    complete(values.offset_center, others.offset_center, kEarthOffsetCenter);
    if (others.observer_velocity.statement > values.observer_velocity.statement)
        values.observer_velocity = others.observer_velocity;
}

/// Second lines often carry one digit of the time less than their first lines.
constexpr Columns kSharedTimeColumns{16, 31};

char note_of(const ObservationLine& line) {
    return column_char(line.text, kNote2Column);
}

std::string pairing_key(std::string_view line, char note) {
    std::string key(1, note);
    for (const Columns columns : {kDesignationColumns, kSharedTimeColumns, kStationColumns})
        key += column_text(line, columns);
    return key;
}

}  // namespace

bool is_line_of_a_pair(std::string_view line) {
    return contains(kPairedNotes, column_char(line, kNote2Column));
}

std::optional<LinePair> match_second_line(ObservationLine line, UnpairedLines& unpaired) {
    const char note = note_of(line);
    const std::string partner_key = pairing_key(line.text, is_upper(note) ? to_lower(note) : to_upper(note));
    // Several lines may wait under one key; lower_bound gives the one that came first.
    const auto waiting = unpaired.lower_bound(partner_key);
    if (waiting == unpaired.end() || waiting->first != partner_key) {
        // Built in a statement of its own, because the text must be read before the line is moved
        // from.
        std::string key = pairing_key(line.text, note);
        unpaired.emplace(std::move(key), std::move(line));
        return std::nullopt;
    }
    ObservationLine partner = std::move(unpaired.extract(waiting).mapped());
    // After this, `line` is the one with note 2 in upper case, as LinePair::first requires.
    if (is_lower(note))
        std::swap(line, partner);
    complete_stated_values(line.stated, partner.stated);
    line.repairs |= partner.repairs;
    return LinePair{std::move(line), std::move(partner.text)};
}

// The time takes part in the key as plain text, so two undated lines match only if those columns
// hold the same characters.
bool pairs_with_undated_line(std::string_view line, UndatedLines& undated) {
    const char note = column_char(line, kNote2Column);
    const auto partner = undated.find(pairing_key(line, is_upper(note) ? to_lower(note) : to_upper(note)));
    if (partner == undated.end()) {
        undated.insert(pairing_key(line, note));
        return false;
    }
    undated.erase(partner);
    return true;
}

void report_unpaired_lines(const UnpairedLines& unpaired) {
    if (unpaired.empty())
        return;
    debug_log("%d unmatched satellite/roving observer lines:\n", static_cast<int>(unpaired.size()));
    for (const auto& entry : unpaired)
        debug_log("%s\n", entry.second.text.c_str());

    std::string report;
    int text_number = kFirstUnpairedText;
    for (const char note : kPairedNotes) {
        const auto has_note = [note](const auto& entry) { return note_of(entry.second) == note; };
        const int count = static_cast<int>(std::count_if(unpaired.begin(), unpaired.end(), has_note));
        if (count > 0)
            report += format_language_text(text_number, count) + '\n';
        // Advances for notes with no lines too, which keeps the text numbers aligned with
        // kPairedNotes.
        ++text_number;
    }
    show_and_log_error(report + get_text(kUnpairedAdviceText), "!");
}

}  // namespace zelvanor
