/*
 * Formats an orbit as one line of a stored-orbit table and puts that line into the file. The
 * table's own first line is the template that says where each column goes, so reading the table
 * comes before formatting. The whole text is held in memory, edited there, and then either written
 * back in full or patched at the bytes that changed. Outcomes of reading and writing go through
 * `note_write_outcome`, which limits repeated messages.
 */
#include "output/elements/sof_table.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "engine/fitting/residuals.h"
#include "engine/fitting/sigma_text.h"
#include "lib/orbits/designation.h"
#include "lib/orbits/sof_line.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/time_format.h"
#include "lib/time/time_scales.h"
#include "obs/observation_range.h"
#include "output/elements/element_block.h"
#include "output/elements/output_files.h"

namespace zelvanor {
namespace {

bool is_usable(const ObservationRecord& obs) {
    return !is_never_included(obs);
}

// The include flag alone is not enough: an observation that can never be included does not count
// even with the flag set.
bool is_used(const ObservationRecord& obs) {
    return obs.is_included && is_usable(obs);
}

/// The packed designation from its first non-blank character.
std::string_view name_of(const SofEntry& entry) {
    return trim(entry.observations.front().packed_id);
}

/// The number, count or JD that a column holds; 0 for a column of another kind.
double column_value(SofColumnCode code, const SofEntry& entry) {
    const ElementsRecord& elements = entry.elements;
    const std::span<const ObservationRecord> observations = entry.observations;
    // First and last are taken over the used observations only, so an excluded early one does not
    // lengthen the arc.
    const ObservationRange used = range_where(observations, is_used);
    const auto count = [&](auto qualifies) {
        return static_cast<double>(std::count_if(observations.begin(), observations.end(), qualifies));
    };
    // clang-format off
    switch (code) {
        case SofColumnCode::kObservationCount:     return count(is_usable);
        case SofColumnCode::kUsedCount:            return count(is_used);
        case SofColumnCode::kCentralBody:          return elements.central_obj;
        case SofColumnCode::kAbsMag:               return elements.abs_mag;
        case SofColumnCode::kSlope:                return elements.slope_param;
        case SofColumnCode::kPerihelionDistance:   return elements.q;
        case SofColumnCode::kEccentricity:         return elements.ecc;
        case SofColumnCode::kInclination:          return degrees_0_to_360(elements.incl);
        case SofColumnCode::kMajorAxis:            return elements.major_axis;
        // From Q = 2a - q: a = 2.5 and q = 1 give 4.
        case SofColumnCode::kAphelionDistance:     return 2 * elements.major_axis - elements.q;
        case SofColumnCode::kArgumentOfPerihelion: return degrees_0_to_360(elements.arg_per);
        case SofColumnCode::kAscendingNode:        return degrees_0_to_360(elements.asc_node);
        case SofColumnCode::kMeanAnomaly:          return degrees_0_to_360(elements.mean_anomaly);
        case SofColumnCode::kNuclearMagnitude:     return comet_abs_mag_nuclear;
        case SofColumnCode::kTotalMagnitude:       return comet_abs_mag_total;
        case SofColumnCode::kPerihelionTime:       return elements.perih_time;
        case SofColumnCode::kEpoch:                return elements.epoch;
        case SofColumnCode::kFirstObservation:     return observations[used.first].jd;
        case SofColumnCode::kLastObservation:      return observations[used.last].jd;
        case SofColumnCode::kTimeWritten:          return current_jd();
        case SofColumnCode::kRms:                  return rms_of_residuals(observations);
        default:                                   return 0;
    }
    // clang-format on
}

std::string column_text(const SofColumn& column, const SofEntry& entry) {
    constexpr int kSofDateFlags =
        kDateNumericYearMonthDay | kDateFormDays | kDateNoBlanks | date_decimals(11);
    const SofColumnCode code = column.code;
    const int width = static_cast<int>(column.text.size());
    if (code == SofColumnCode::kName)
        return std::string(name_of(entry));
    if (code >= SofColumnCode::kA1 && code <= SofColumnCode::kA3) {
        // Relies on the codes A1 to A3 being consecutive: A2 is the second extra parameter, right
        // after the state and A1.
        const int index = kStateParams + static_cast<int>(code) - static_cast<int>(SofColumnCode::kA1);
        return format_text("%*s", width, format_sigma(entry.orbit[index]).c_str());
    }
    const double value = column_value(code, entry);
    // Zero doubles as "no such column" in `column_value`, so a code it does not know leaves
    // blanks.
    if (value == 0)
        return {};
    // The column's heading in the template decides this: one that starts with 'T' holds a time,
    // written as a date instead of a JD.
    if (column.text.starts_with('T'))
        return format_text("%*s", width, format_time_text(value, kSofDateFlags).c_str());
    const bool is_integer = code == SofColumnCode::kObservationCount || code == SofColumnCode::kUsedCount ||
                            code == SofColumnCode::kCentralBody;
    return format_text("%*.*f", width, is_integer ? 0 : column.decimals, value);
}

/// The line that starts at `offset`, with its line end.
std::string_view line_at(std::string_view text, size_t offset) {
    const size_t end = text.find('\n', offset);
    return slice(text, offset, end == std::string_view::npos ? end : end + 1 - offset);
}

/// The text of a table, which always ends with a line end, and how much of it is in the file already.
struct TableText {
    std::string text;
    // Bytes of `text` beyond this count, such as a header from the template or an added line end,
    // are still to be written.
    size_t stored_size = 0;
};

/// A missing or empty table starts from its template. Nothing, after a message, when a file cannot be read.
std::optional<TableText> read_table(const std::string& path, const char* template_file) {
    // Binary mode keeps offsets in the text equal to offsets in the file, which the patching
    // needs.
    std::optional<std::string> text = read_program_file(path, "rb");
    // Only a missing file may start afresh. After any other failure the table may well exist, and
    // starting from the template would overwrite it.
    if (!text && errno != ENOENT) {
        note_write_outcome(path, false);
        return std::nullopt;
    }
    TableText table{std::move(text).value_or("")};
    table.stored_size = table.text.size();
    if (table.text.empty()) {
        const std::optional<std::string> seed = read_program_file(template_file);
        if (!note_write_outcome(template_file, seed.has_value()))
            return std::nullopt;
        table.text = line_at(seed.value_or(""), 0);
    }
    // Without a '|' the first line is no column template, so the file is left untouched.
    if (!contains(line_at(table.text, 0), '|')) {
        debug_log("Error in %s header\n", path.c_str());
        return std::nullopt;
    }
    // A last line without its end would otherwise run into the line appended after it.
    if (!table.text.ends_with('\n'))
        table.text += '\n';
    return table;
}

/// The offset of the object's line, or the size of the text when it has none.
size_t find_object_line(std::string_view text, std::string_view name) {
    // The leading line end ties the match to the start of a line and rules out the header, which
    // has none before it. Padding the name to its full width keeps it from matching a longer name.
    const size_t line_end = text.find("\n" + fixed_width(name, kPackedDesignationLength) + " ");
    return line_end == std::string_view::npos ? text.size() : line_end + 1;
}

bool patch_file(const std::string& path, size_t offset, std::string_view text) {
    // Offset 0 occurs only for a table with nothing stored yet, so "wb" may create or empty the
    // file. Any other offset needs "r+b", which keeps the bytes around the patch.
    File file = open_program_file(path, offset == 0 ? "wb" : "r+b");
    if (!file || std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    std::fwrite(text.data(), 1, text.size(), file.get());
    return close_written_file(std::move(file));
}

}  // namespace

std::string format_sof_line(std::string_view template_line, const SofEntry& entry) {
    // Everything from the first control character on counts as the line end, so a table with
    // "\r\n" gets "\r\n" in its new lines too.
    const auto line_end =
        std::find_if(template_line.begin(), template_line.end(), [](unsigned char c) { return c < ' '; });
    // Starts as blanks, so the gaps between columns need no writing of their own.
    std::string line(line_end - template_line.begin(), ' ');
    for (const SofColumn& column : parse_sof_template(template_line))
        overwrite_at(line, column.start, fixed_width(column_text(column, entry), column.text.size()));
    return line.append(line_end, template_line.end());
}

bool store_sof_line(const SofTable& table, const SofEntry& entry) {
    const bool is_per_process = process_count != 0;
    const std::string path =
        is_per_process ? make_process_file_name(table.name) : program_file_path(table.name);
    std::optional<TableText> old = read_table(path, table.template_file);
    if (!old)
        return false;
    std::string& text = old->text;
    // Uses the header found in the table, not the template file, so an existing table keeps its
    // own column layout.
    const std::string line = format_sof_line(line_at(text, 0), entry);
    // At the end of the text the old line is empty, and the replacement below becomes an append.
    const size_t offset = is_per_process ? text.size() : find_object_line(text, name_of(entry));
    const size_t old_length = line_at(text, offset).size();
    text.replace(offset, old_length, line);

    // A patch covers one line only. If the new line has another length, the lines after it shift
    // and the whole table must be written.
    const bool moves_other_lines = old_length != 0 && old_length != line.size();
    if (!is_per_process && (table.is_users_work || moves_other_lines))
        return note_write_outcome(path, replace_program_file(table.name, text));
    // Starts early enough to include what the file lacks. With 500 bytes stored, no final line end
    // and a new line of 120 bytes, the line goes to 501 but writing starts at 500 and covers 121
    // bytes. For a new table it starts at 0 and takes in the header.
    const size_t first_change = std::min(offset, old->stored_size);
    return note_write_outcome(
        path, patch_file(path, first_change, slice(text, first_change, offset + line.size() - first_change)));
}

}  // namespace zelvanor
