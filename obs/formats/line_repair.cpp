/*
 * Turns a damaged observation line into an 80-column one, trying a shift before a rebuild.
 * `fix_observation_line` trims the end, shifts the whole line if a template shows that its fields
 * then fall into place, and standardises the designation in a copy. If the date still cannot be
 * read, the copy is split into words, which `LineBuilder` lays one after another on a blank line.
 * The words must come in column order, and one that does not fit before the magnitude ends the
 * attempt. A line that defeats every step keeps its text but loses its trailing blanks.
 */
#include "obs/formats/line_repair.h"

#include <algorithm>
#include <optional>
#include <span>

#include "lib/orbits/designation.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/formats/digit_run.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/time_field.h"

namespace zelvanor {
namespace {

constexpr std::size_t kLongestHopelessLine = 40;
// A line this short gets nine blanks in front, the most that alignment adds.
constexpr std::size_t kShortestShiftedLine = 71;
constexpr std::size_t kLongestFieldList = 89;

/// Columns 16 on of an ordinary line: 'n' is a digit, a blank a blank, all else matches anything.
constexpr std::string_view kLineTemplate = "nnnn nn nn.nnnnn?nn nn nn.nn??nn nn nn.n";
constexpr std::size_t kTemplateTimeLength = 16;

// Stops at 40 characters, a length that `fix_observation_line` then turns away. The cast keeps
// bytes above 127 from passing for control characters where char is signed.
void trim_line_end(std::string& line) {
    while (line.size() > kLongestHopelessLine && static_cast<unsigned char>(line.back()) <= ' ')
        line.pop_back();
}

// Counts the leading characters that fit: 40 is a full match, through column 55, and 16 covers the
// time through column 31. With both ends given, `std::mismatch` stops at the shorter range, so a
// short text merely matches less.
std::size_t length_matching_template(std::string_view text) {
    const auto fits = [](char wanted, char c) {
        return wanted == 'n' ? is_digit(c) : wanted != ' ' || c == ' ';
    };
    return std::mismatch(kLineTemplate.begin(), kLineTemplate.end(), text.begin(), text.end(), fits).first -
           kLineTemplate.begin();
}

/// Shifts the line to end in column 80 when that puts its fields in their columns.
bool align_to_80_columns(std::string& line) {
    if (line.size() < kShortestShiftedLine || line.size() == kObsLineLength)
        return false;
    // A line of 78 characters gets two blanks in front; one of 83 loses its first three.
    const std::string aligned = line.size() > kObsLineLength
                                    ? line.substr(line.size() - kObsLineLength)
                                    : std::string(kObsLineLength - line.size(), ' ') + line;
    const std::size_t matched = length_matching_template(from_column(aligned, kTimeColumns.first));
    // Lines with these notes need to match through the time only, not in the position columns.
    const bool has_no_position = contains("Rrvs", column_char(aligned, kNote2Column));
    if (matched < (has_no_position ? kTemplateTimeLength : kLineTemplate.size()))
        return false;
    line = aligned;
    return true;
}

// A name that `pack_designation` does not recognise keeps its spelling and is at most moved.
void standardise_designation(std::string& line) {
    const PackedDesignation packed = pack_designation(trim(column_text(line, kDesignationColumns)));
    if (packed.recognised)
        put_columns(line, kDesignationColumns, packed.field);
    else
        justify_designation_columns(line);
}

/// Moves the words of a line, one by one, into the columns of a blank observation line.
struct LineBuilder {
    // These are views, so both the text that was split and the array of words must outlive the
    // builder.
    std::span<const std::string_view> words;
    std::string line = std::string(kObsLineLength, ' ');

    std::string_view next_word() const { return words.empty() ? "" : words.front(); }

    /// False, with nothing placed, unless the next word has from `shortest` to `longest` characters.
    bool place(Columns columns, std::size_t shortest, std::size_t longest) {
        const std::string_view word = next_word();
        // `shortest` must be at least 1: once the words run out, the empty word then fails here
        // and `subspan` never runs on an empty span.
        if (word.size() < shortest || word.size() > longest)
            return false;
        put_columns(line, columns, word);
        words = words.subspan(1);
        return true;
    }

    bool place_exactly(Columns columns) { return place(columns, columns.width(), columns.width()); }
};

// A word of seven characters goes to columns 6-12, any other to column 1 on. The year must have
// its note attached: "C2024" fills columns 15-19 and "KC2024" columns 14-19, while a bare "2024"
// fails.
bool place_designation_and_date(LineBuilder& builder) {
    const bool is_provisional = builder.next_word().size() == 7;
    if (!builder.place({is_provisional ? 6U : 1U, 12}, 1, 9))
        return false;
    const bool has_note1 = builder.next_word().size() == 6;
    return builder.place_exactly({has_note1 ? kNote1Column : kNote2Column, 19}) &&
           builder.place_exactly({21, 22});
}

/// A field that fills its columns runs into the next one, and the two come as one word.
bool place_with_next_field(LineBuilder& builder, Columns field, Columns next) {
    // The joined word is tried first; a failed `place` consumes nothing, so the separate words can
    // still follow. A day and hour such as "15.12345603" have 11 characters and fill columns
    // 24-34.
    const Columns both{field.first, next.last};
    return builder.place_exactly(both) ||
           (builder.place(field, 1, field.width()) && builder.place_exactly(next));
}

// Columns passed over, such as 35 and 38, keep the blanks of the new line. The last word may be
// longer than its columns and is cut to five characters.
bool place_day_and_position(LineBuilder& builder) {
    return place_with_next_field(builder, {24, 32}, {33, 34}) && builder.place_exactly({36, 37}) &&
           place_with_next_field(builder, {39, 44}, {45, 47}) && builder.place_exactly({49, 50}) &&
           builder.place({52, 56}, 1, kObsLineLength);
}

// A missing magnitude is no failure. The word must be two digits, alone or followed by a point:
// "18.5V" gives 18.5 and V, while after a plain "18.5" the next word's first character is the band
// if it is a letter.
void place_magnitude(LineBuilder& builder) {
    const std::string_view word = builder.next_word();
    if (leading_digits(word).count != 2 || (word.size() > 2 && word[2] != '.'))
        return;
    const std::size_t band_at = word.find_first_not_of("0123456789.");
    put_columns(builder.line, kMagnitudeColumns, word.substr(0, band_at));
    builder.words = builder.words.subspan(1);
    const char band = band_at < word.size() ? word[band_at] : char_at(builder.next_word(), 0);
    if (is_letter(band))
        put_column(builder.line, kBandColumn, band);
}

std::optional<std::string> rebuild_from_fields(std::string_view text) {
    const bool marked_excluded = text.size() == kObsLineLength + 1 && text.back() == 'x';
    if (marked_excluded)
        text = trim(text.substr(0, kObsLineLength));
    // Trimming can leave a marked line this short, and the subtraction below would wrap round.
    if (text.size() <= kStationCodeLength)
        return std::nullopt;
    const std::size_t station_at = text.size() - kStationCodeLength;

    const std::vector<std::string_view> words = split_words(text.substr(0, station_at));
    LineBuilder builder{words};
    if (!place_designation_and_date(builder) || !place_day_and_position(builder))
        return std::nullopt;
    // Words still left after this are dropped.
    place_magnitude(builder);
    put_columns(builder.line, kStationColumns, text.substr(station_at));
    if (marked_excluded)
        put_column(builder.line, kExclusionColumn, 'x');
    return builder.line;
}

}  // namespace

// Any value that is not empty turns repair on, even "0".
bool line_repair_enabled() {
    return !get_setting("FIX_OBSERVATIONS").empty();
}

int fix_observation_line(std::string& line) {
    trim_line_end(line);
    if (line.size() <= kLongestHopelessLine ||
        !is_valid_station_code(slice(line, line.size() - kStationCodeLength)))
        return 0;

    const int repairs = align_to_80_columns(line) ? kLineAligned : 0;
    // Made as a copy so that a line beyond repair keeps its designation as typed.
    std::string standardised = line;
    standardise_designation(standardised);
    // A date other than zero counts as readable. The new designation is then kept, but no bit of
    // the result reports it.
    if (line.size() == kObsLineLength && extract_observation_jd(line) != 0) {
        line = standardised;
        return repairs;
    }
    if (line.size() > kLongestFieldList)
        return repairs;

    const std::optional<std::string> rebuilt = rebuild_from_fields(standardised);
    if (!rebuilt || *rebuilt == line)
        return repairs;
    line = *rebuilt;
    return repairs | kLineRebuilt;
}

// Names of up to seven characters start in column 6 and those of eight in column 5. Longer names
// stay where they are, and so do five characters starting in column 1, which are taken for a
// packed number.
void justify_designation_columns(std::string& line) {
    const std::string_view field = column_text(line, kDesignationColumns);
    const std::string name(trim(field));
    const bool is_packed_number = name.size() == 5 && field.front() != ' ';
    if (name.size() > 8 || is_packed_number)
        return;
    const std::size_t start = name.size() >= 7 ? kDesignationColumns.width() - name.size() : 5;
    overwrite_at(line, 0, fixed_width(std::string(start, ' ') + name, kDesignationColumns.width()));
}

}  // namespace zelvanor
