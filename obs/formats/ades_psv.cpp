/*
 * Recognises the pipe-separated lines of an observation file one at a time, with the column list
 * and header group in AdesPsvState as the only memory between calls. A row of names fills the
 * columns; later rows are matched to them by position and go out through ades_record_to_lines.
 * Header lines instead set the group or become one finished line.
 */
#include "obs/formats/ades_psv.h"

#include <algorithm>

#include "lib/support/log.h"
#include "lib/support/text.h"

namespace zelvanor {

namespace {

constexpr std::size_t kFewestColumns = 4;

std::string_view first_word(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// A data row may hold some fields that start in lowercase, so the row counts as names only if
// every field does and there are at least four.
bool is_row_of_names(const std::vector<std::string_view>& fields) {
    return fields.size() >= kFewestColumns &&
           std::all_of(fields.begin(), fields.end(),
                       [](std::string_view field) { return is_lower(char_at(trim(field), 0)); });
}

}  // namespace

bool read_psv_table_line(AdesPsvState& psv, std::string_view line, AdesOutput& output) {
    if (!contains(line, '|')) {
        psv.columns.clear();
        return false;
    }
    const std::vector<std::string_view> fields = split(line, '|');
    if (is_row_of_names(fields)) {
        psv.columns.clear();
        // An unknown name still takes its place as an empty tag, so that later columns keep their
        // positions; set_ades_field then drops its values.
        for (const std::string_view field : fields)
            psv.columns.push_back(find_ades_tag(first_word(trim(field))));
        return true;
    }
    if (fields.size() != psv.columns.size()) {
        if (!psv.columns.empty())
            debug_log("A row of %zu fields ends the PSV table: %.80s\n", fields.size(),
                      std::string(line).c_str());
        psv.columns.clear();
        return false;
    }
    AdesRecord record;
    record.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        set_ades_field(record, psv.columns[i], trim(fields[i]));
    ades_record_to_lines(record, output);
    return true;
}

bool read_psv_header_line(AdesPsvState& psv, std::string_view line, AdesOutput& output) {
    if (!line.starts_with("# ") && !line.starts_with("! "))
        return false;
    const std::string_view item = line.substr(char_at(line, 2) == '/' ? 3 : 2);
    const AdesTag tag = find_ades_tag(first_word(item));
    if (tag.empty())
        return false;
    if (line[0] == '#') {
        psv.group = tag;
        return true;
    }
    const std::string_view value = trim(item.substr(tag.size()));
    // The group matters for names but not for a station code: "! mpcCode 703" gives "COD 703"
    // under any group.
    std::optional<std::string> header = ades_header_line(psv.group, tag, value);
    if (!header || value.empty())
        return false;
    output.lines.push_back(std::move(*header));
    return true;
}

}  // namespace zelvanor
