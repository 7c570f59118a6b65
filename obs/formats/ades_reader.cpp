/*
 * Delivers an observation file line by line, where one raw line may yield none, one or several
 * output lines. ades_read_line first empties the pending queue and only then reads another raw
 * line, which ades_process_line cleans and offers to the PSV table, 92-column, PSV header and XML
 * handlers in turn. What they make passes through the queue in the context; a line that none of
 * them takes is delivered as cleaned. The context also carries the PSV and XML state, so lines
 * must be given in file order.
 */
#include "obs/formats/ades_reader.h"

#include "lib/orbits/designation.h"
#include "lib/support/text.h"
#include "obs/formats/ades_psv.h"
#include "obs/formats/ades_xml.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/raw_line_reader.h"
#include "obs/formats/time_field.h"

namespace zelvanor {

struct AdesReaderContext {
    RawLineReader source;
    AdesPsvState psv;
    AdesXmlState xml;
    AdesOutput pending;
    std::int64_t restart_offset = 0;
};

namespace {

constexpr std::size_t kLongestDeliveredLine = 1999;

/// An 80-column line followed by the sigmas in right ascension and declination.
bool read_92_column_line(std::string_view line, LineQueue& lines) {
    constexpr Columns kRaSigmaColumns{82, 86}, kDecSigmaColumns{88, 92};
    if (line.size() != kDecSigmaColumns.last)
        return false;
    // Column 81 blank and a point in column 83 mark a sigma such as 0.25 starting in column 82;
    // columns 87 and 89 do the same for declination.
    const auto holds_sigma = [line](Columns columns) {
        return column_char(line, columns.first - 1) == ' ' && column_char(line, columns.first + 1) == '.';
    };
    std::string observation(line.substr(0, kObsLineLength));
    if (!holds_sigma(kRaSigmaColumns) || !holds_sigma(kDecSigmaColumns) ||
        extract_observation_jd(observation) == 0)
        return false;
    // A designation that is not recognised keeps its columns as they were.
    if (const PackedDesignation packed = pack_designation(column_text(line, kDesignationColumns));
        packed.recognised)
        put_columns(observation, kDesignationColumns, packed.field);
    lines.push_back(ades_sigma_comment({{"rmsRA", std::string(trim(column_text(line, kRaSigmaColumns)))},
                                        {"rmsDec", std::string(trim(column_text(line, kDecSigmaColumns)))}}));
    lines.push_back(std::move(observation));
    return true;
}

/// Queues the lines that a raw line stands for, which may be none. False when it stands for itself.
bool queue_translation(AdesReaderContext& context, std::string_view line) {
    // This test must see each line first, because a line that is no table row has to clear the
    // column list even when another handler takes it.
    if (read_psv_table_line(context.psv, line, context.pending)) {
        context.restart_offset = 0;
        return true;
    }
    return read_92_column_line(line, context.pending.lines) ||
           read_psv_header_line(context.psv, line, context.pending) ||
           ades_tokenize_line(context.xml, line, context.pending);
}

std::string_view clean_line(std::string_view line) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    // The cut at the NUL comes before the trimming, so that blanks in front of it go too.
    line = line.substr(0, line.find('\0'));
    while (line.ends_with(' '))
        line.remove_suffix(1);
    return line;
}

}  // namespace

AdesReader ades_context_create(std::FILE* file) {
    AdesReader context(new AdesReaderContext);
    if (file)
        context->source = make_raw_line_reader(file);
    return context;
}

void ades_context_free(AdesReaderContext* context) {
    delete context;
}

void ades_set_option_flag(AdesReaderContext& context, bool ignore_art_sat) {
    context.pending.ignore_art_sat = ignore_art_sat;
}

bool ades_emit_pending_line(AdesReaderContext& context, std::string& output) {
    LineQueue& lines = context.pending.lines;
    if (lines.empty())
        return false;
    output.assign(lines.front(), 0, kLongestDeliveredLine);
    lines.pop_front();
    return true;
}

// The input may be a view of the output string itself, as in ades_process_line_in_place, so the
// output must stay untouched until queue_translation has finished with the text.
bool ades_process_line(AdesReaderContext& context, std::string& output, std::string_view input) {
    const std::string_view text = clean_line(input);
    if (queue_translation(context, text))
        return ades_emit_pending_line(context, output);
    output.assign(text.substr(0, kLongestDeliveredLine));
    return true;
}

bool ades_read_line(AdesReaderContext& context, std::string& line) {
    for (bool delivered = ades_emit_pending_line(context, line); !delivered;) {
        // Taken before the read, the offset names the start of the coming line. It stands still
        // inside a block: if obsBlock opens on the line at byte 500, a record that ends at byte
        // 900 still restarts at 500.
        if (!context.xml.is_open("obsBlock") && !context.xml.in_record())
            context.restart_offset = context.source.position();
        const std::optional<std::string_view> raw = read_raw_line(context.source);
        if (!raw)
            return false;
        delivered = ades_process_line(context, line, *raw);
    }
    return true;
}

int skip_ignored_observations(AdesReaderContext& context) {
    int observation_lines = 0;
    // These lines bypass the translators, so the column list, the XML state and the pending lines
    // are unchanged when the skipping ends, be it at the marker or at the end of the file.
    while (const std::optional<std::string_view> line = read_raw_line(context.source)) {
        if (contains(*line, "end ignore obs"))
            break;
        observation_lines += has_observation_shape(*line) ? 1 : 0;
    }
    return observation_lines;
}

std::int64_t ades_restart_offset(const AdesReaderContext& context) {
    return context.restart_offset;
}

std::int64_t ades_read_position(const AdesReaderContext& context) {
    return context.source.position();
}

}  // namespace zelvanor
