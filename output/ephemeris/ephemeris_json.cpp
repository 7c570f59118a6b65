/*
 * Builds JSON documents by hand from the alternate file, a plain-text table of steps.
 * write_ephemeris_json writes a head, turns the lines into numbered entries and closes the braces
 * that the head left open. It then reads its own output back and splices it into a copy of the
 * elements document, so the ephemeris file stays open until that is done. The splicing goes by
 * exact line layout and indentation, not by parsing.
 */
#include "output/ephemeris/ephemeris_json.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/time/iso_time.h"
#include "obs/loading/object_selection.h"
#include "output/elements/configured_output.h"
#include "output/elements/output_files.h"

namespace zelvanor {
namespace {

/// Nothing for a word that is not a plain decimal number.
std::optional<std::string> unpadded_number(std::string_view word) {
    // JSON allows no plus sign, no leading zeros and no bare trailing point. So "-007.50" becomes
    // "-7.50", "+12." becomes "12", and "0.5" keeps its zero because no digit follows it directly.
    const bool negative = word.starts_with('-');
    if (negative || word.starts_with('+'))
        word.remove_prefix(1);
    if (word.ends_with('.'))
        word.remove_suffix(1);
    while (word.starts_with('0') && is_digit(char_at(word, 1)))
        word.remove_prefix(1);
    const size_t point = word.find('.');
    if (!is_all_digits(word.substr(0, point)) ||
        (point != std::string_view::npos && !is_all_digits(word.substr(point + 1))))
        return std::nullopt;
    return (negative ? "-" : "") + std::string(word);
}

/// Where, when and why the steps ended before the last.
std::string end_member(const SurfaceMeeting& meeting) {
    const double jd = meeting.time.shown;
    std::string json = "    \"end\":\n    {\n";
    append_format(json, "      \"event\": %s,\n",
                  json_string(meeting.kind == CrossingKind::kImpact ? "impact" : "launch").c_str());
    append_format(json, "      \"body\": %s,\n", json_string(body_name(meeting.body)).c_str());
    append_format(json, "      \"jd\": %s,\n", json_fixed(jd, 6).c_str());
    append_format(json, "      \"iso\": %s\n", json_string(iso_time_text(jd, 3)).c_str());
    return json + "    },\n";
}

std::string document_head(const EphemerisPlan& plan, int line_count,
                          const std::optional<SurfaceMeeting>& meeting) {
    // The name for all objects together is preferred when it is set and not empty; otherwise the
    // packed designation of the plan is used.
    std::string packed = object_selection.combine_all_name.value_or("");
    if (packed.empty())
        packed = plan.packed_id;
    std::erase(packed, ' ');
    const StepSchedule& steps = plan.steps;
    std::string json = "{\n  \"ephemeris\":\n  {\n";
    append_format(json, "    \"obscode\": %s,\n", json_string(plan.code).c_str());
    append_format(json, "    \"packed\": %s,\n", json_string(packed).c_str());
    append_format(json, "    \"count\": %d,\n", line_count);
    append_format(json, "    \"start\": %s,\n", json_fixed(steps.start, 6).c_str());
    append_format(json, "    \"step\": %.9f,\n", steps.size.days);
    append_format(json, "    \"n_steps\": %d,\n", steps.count);
    append_format(json, "    \"start iso\": %s,\n", json_string(iso_time_text(steps.start, 3)).c_str());
    if (meeting)
        json += end_member(*meeting);
    // Three braces stay open here, for the document, "ephemeris" and "entries";
    // write_ephemeris_json closes them.
    return json + "    \"entries\":\n    {\n";
}

// Needs at least as many words as keys; write_entries compares the two counts before it calls.
std::string entry_text(int number, std::span<const std::string_view> keys,
                       std::span<const std::string_view> words) {
    std::string json = format_text("      \"%d\": {", number);
    for (size_t i = 0; i < keys.size(); ++i)
        json.append(i == 0 ? "\"" : ", \"")
            .append(keys[i])
            .append("\": ")
            .append(ephemeris_json_value(keys[i], words[i]));
    return json + " }";
}

/// The alternate file does not hold what this run wrote to it; a copy is kept for whoever looks into why.
void keep_for_diagnosis(FILE* alt_file, const std::string& line) {
    debug_log("MISMATCH in the alternate ephemeris at '%s'\n", line.c_str());
    std::rewind(alt_file);
    note_write_outcome("ephem.err", write_program_file("ephem.err", "cwb", read_to_end(alt_file)));
}

/// Entries are named for their step, so that suppressed steps leave gaps; uneven steps are just counted.
void write_entries(FILE* file, const StepSchedule& steps, std::span<const std::string_view> keys,
                   FILE* alt_file) {
    std::rewind(alt_file);
    int count = 0;
    for (std::string line; read_text_line(line, alt_file); ++count) {
        const std::vector<std::string_view> words = split_words(line);
        // Rounds to the nearest step: with a start of 2460000.5 and a step of 0.25, a line at
        // 2460001.25 gives 0.75 / 0.25 = 3, and the added half guards against a quotient just
        // below that. With a negative step both the difference and the step are negative, so the
        // numbers still count up from 0.
        const int number = steps.size.days == 0
                               ? count
                               : saturating_int((text_to_double(line) - steps.start) / steps.size.days + 0.5);
        if (number < 0 || words.size() != keys.size()) {
            keep_for_diagnosis(alt_file, line);
            break;
        }
        // The comma goes before an entry, so that the last has none after it, even when a mismatch
        // ends the loop early.
        std::fputs(count == 0 ? "" : ",\n", file);
        std::fputs(entry_text(number, keys, words).c_str(), file);
    }
    std::fputs(count == 0 ? "" : "\n", file);
}

/// The elements document up to the end of its "observations", ready for a further member.
std::optional<std::string> open_ended_elements(std::string_view packed_id) {
    const File file = open_configured_output_file(kElementsJsonOutput, packed_id, "rb");
    std::string json = file ? read_to_end(file.get()) : "";
    // Finds the closing brace by its indentation of six blanks, the same as that of the key, which
    // passes over deeper ones inside. A missing file or key makes the inner search give npos, and
    // then the outer one does too.
    const size_t end = json.find("\n      }", json.find("\n      \"observations\":"));
    if (end == std::string::npos)
        return std::nullopt;
    json.resize(end);
    return json + "\n      },\n";
}

void write_combined_json(std::string_view packed_id, FILE* ephemeris_json) {
    const std::optional<std::string> elements = open_ended_elements(packed_id);
    File file = elements ? open_configured_output_file(kCombinedJsonOutput, packed_id, "wb") : nullptr;
    if (!file)
        return;
    std::fputs(elements->c_str(), file.get());
    std::rewind(ephemeris_json);
    std::string line;
    // Without its opening brace the ephemeris becomes a member of the object that
    // open_ended_elements left open. Its own last brace then closes that object, and the two
    // written after the loop close the levels around it.
    read_text_line(line, ephemeris_json);  // the opening brace
    while (read_text_line(line, ephemeris_json))
        std::fprintf(file.get(), "    %s\n", line.c_str());
    std::fputs("  }\n}", file.get());
    close_configured_output_file(std::move(file), kCombinedJsonOutput, packed_id);
}

}  // namespace

std::string ephemeris_json_value(std::string_view key, std::string_view word) {
    // Lines are split into words at blanks, so these values come with underscores between their
    // parts: "12_34_56.7" becomes "12 34 56.7".
    if (key.ends_with("60")) {
        std::string sexagesimal(word);
        std::replace(sexagesimal.begin(), sexagesimal.end(), '_', ' ');
        return json_string(sexagesimal);
    }
    // Kept as text even when they look like numbers, since a word such as "001122" would otherwise
    // lose its zeros.
    if (key == "ISO_time" || key == "SM" || key == "RGB" || key == "Con")
        return json_string(word);
    if (std::optional<std::string> number = unpadded_number(word))
        return std::move(*number);
    return word == "null" || word.ends_with("nan") || word.ends_with("inf") ? "null" : json_string(word);
}

void write_ephemeris_json(const EphemerisPlan& plan, std::span<const std::string_view> keys, FILE* alt_file,
                          int line_count, const std::optional<SurfaceMeeting>& meeting) {
    File file = open_configured_output_file(kEphemerisJsonOutput, plan.packed_id, "w+");
    if (!file)
        return;
    std::fputs(document_head(plan, line_count, meeting).c_str(), file.get());
    write_entries(file.get(), plan.steps, keys, alt_file);
    std::fputs("    }\n  }\n}\n", file.get());
    // The combined file is made only from a document written without error. It is read back
    // through this same handle, hence the mode "w+" and the closing afterwards.
    if (std::fflush(file.get()) == 0 && !std::ferror(file.get()))
        write_combined_json(plan.packed_id, file.get());
    close_configured_output_file(std::move(file), kEphemerisJsonOutput, plan.packed_id);
}

}  // namespace zelvanor
