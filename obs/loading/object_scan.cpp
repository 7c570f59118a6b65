/*
 * Reads an observation file line by line and builds the list of its objects, then reopens the file
 * near a chosen one. Each line is brought into the 80-column form and dated; if it counts, its
 * designation is translated and looked up in a hash table, and the object found there is updated.
 * Lines with '#' may instead leave directives, which wait in the `Scan` state for the next
 * observation or change the global `object_selection`. Filtering and sorting come after the last
 * line, because they invalidate the indices in the hash table.
 */
#include "obs/loading/object_scan.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "lib/orbits/designation.h"
#include "lib/support/clocks.h"
#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/text.h"
#include "lib/support/wildcard.h"
#include "lib/time/calendars.h"
#include "obs/formats/ades_reader.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/line_repair.h"
#include "obs/formats/neocp_page.h"
#include "obs/formats/rwo.h"
#include "obs/formats/time_field.h"
#include "obs/loading/designation_keys.h"
#include "obs/loading/designation_names.h"

namespace zelvanor {

namespace {

constexpr int kScanDebugLevel = 9;
constexpr std::int64_t kOffsetMargin = 100;
constexpr std::int64_t kLookBackBytes = 40000;
constexpr std::size_t kMaxStationCodes = 5;
constexpr std::size_t kLongestFullName = 76;

struct ObjectTable {
    std::vector<ObjectId> objects;  ///< in order of first appearance
    std::unordered_map<std::string, std::size_t> index_of_key;
    std::string last_key;  ///< spares the hashing while lines of one object follow each other
    std::size_t last_index = 0;
};

struct ScanProgress {
    double start_seconds = processor_seconds();
    std::int64_t file_size = 0;
    std::int64_t observations = 0;
    std::int64_t next_display = 2000;
};

struct Scan {
    AdesReader reader;
    bool repair_lines = line_repair_enabled();
    NeocpPage neocp_page;
    std::string pending_target;  ///< from "#= ", for the next observation's object
    std::string pending_name;    ///< from "#fullname ", likewise
    bool skipped_lines = false;  ///< an "#ignore obs" block has gone by
    ObjectTable table;
    ScanProgress progress;
};

/// The index of the line's object; one past the end for a new object.
std::size_t object_hash_lookup(ObjectTable& table, std::string_view line) {
    // While the table is still empty, 0 is also one past the end, so the first line creates the
    // single object.
    if (object_selection.combine_all_name)
        return 0;
    if (std::string key = designation_key(line); key != table.last_key) {
        // A key not seen before is stored with the index that its object is about to take. The
        // caller must therefore append that object before the next lookup.
        table.last_index = table.index_of_key.try_emplace(key, table.objects.size()).first->second;
        table.last_key = std::move(key);
    }
    return table.last_index;
}

void add_station_code(ObjectId& object, std::string_view code) {
    const std::string_view codes = object.station_codes;
    if (codes.size() == kMaxStationCodes * kStationCodeLength)
        return;
    // Steps of a whole code keep a match from straddling two neighbours: "170323" holds 170 and
    // 323, but not 703.
    for (std::size_t at = 0; at < codes.size(); at += kStationCodeLength)
        if (codes.substr(at, kStationCodeLength) == code)
            return;
    object.station_codes += code;
}

void add_deleted(ObjectId& object, int count) {
    // The sum is formed as an int and then capped, so 250 and 10 give 255 instead of wrapping
    // round to 4.
    object.deleted_or_stored = saturating_int<std::uint8_t>(object.deleted_or_stored + count);
}

void widen_times(ObjectId& object, double first_jd, double last_jd, double updated_jd) {
    object.first_jd = std::min(object.first_jd, first_jd);
    object.last_jd = std::max(object.last_jd, last_jd);
    object.updated_jd = std::max(object.updated_jd, updated_jd);
}

/// When a line of the NEO Confirmation Page was last updated: '~' in column 60, then the month, day, hour
/// and minute as base-62 digits. 0 for a line that does not say.
double neocp_update_jd(std::string_view line) {
    if (column_char(line, 60) != '~' || column_text(line, kReferenceColumns) != "NEOCP")
        return 0;
    const auto digit = [line](std::size_t column) { return base62_value(column_char(line, column)); };
    const int month = digit(61);
    // The line gives no year for the update. An update month before the month of observation means
    // the year has turned: observed in month 12 and updated in month 1 gives the following year.
    const bool in_next_year = month < text_to_int(column_text(line, {21, 22}));
    const int year = text_to_int(column_text(line, {16, 19})) + (in_next_year ? 1 : 0);
    // Julian Days begin at noon, so the midnight that starts a date lies half a day below its
    // whole number.
    return calendar_date_to_day(digit(62), month, year, kGregorianCalendar) - 0.5 + digit(63) / kHoursPerDay +
           digit(64) / kMinutesPerDay;
}

void show_scan_progress(Scan& scan) {
    ScanProgress& progress = scan.progress;
    const double elapsed = processor_seconds() - progress.start_seconds;
    const double fraction = static_cast<double>(ades_read_position(*scan.reader)) /
                            static_cast<double>(std::max<std::int64_t>(progress.file_size, 1));
    // About three displays a second.
    const double rate = static_cast<double>(progress.observations) / (elapsed + 1);
    // The step is a third of the rate: 30000 observations in 9 seconds make a rate of 3000 and a
    // next display 1000 observations later. It must be at least 1, because `count_observation`
    // tests for equality and would never meet a mark already passed.
    progress.next_display += std::max<std::int64_t>(saturating_int<std::int64_t>(rate) / 3, 1);
    show_progress_text(3, 3,
                       format_text("%4.1f%% complete; %.0f seconds elapsed, %.0f remain", fraction * 100,
                                   elapsed, std::max(elapsed / (fraction + 0.01) - elapsed, 0.)));
    show_progress_text(4, 3,
                       format_text("%lld observations of %zu objects read thus far",
                                   static_cast<long long>(progress.observations), scan.table.objects.size()));
    refresh_console();
}

void count_observation(Scan& scan, std::string& line, double jd, bool from_neocp_page) {
    // The line is changed in place, so `scan_line` no longer sees the '#' and does not go on to
    // read a counted observation as a directive.
    if (line.starts_with('#'))
        line[0] = ' ';
    // This must come before the lookup, so that lines under the old and the new designation fall
    // to the same object.
    translate_designation(line);
    std::vector<ObjectId>& objects = scan.table.objects;
    const std::size_t index = object_hash_lookup(scan.table, line);
    if (index == objects.size()) {
        // Where `file_offset` is left at 0, `open_near_object` starts at the beginning of the
        // file.
        ObjectId& found = objects.emplace_back();
        // Without this start value the default of 0 would win every later minimum in
        // `widen_times`.
        found.first_jd = jd;
        found.packed_desig = column_text(line, kDesignationColumns);
        // The rows of an NEOCP page need its heading, and reading must not begin inside an ignored block.
        if (!from_neocp_page && !scan.skipped_lines)
            found.file_offset = std::max<std::int64_t>(ades_restart_offset(*scan.reader) - kOffsetMargin, 0);
    }
    // Taken only now, since appending an object may move the whole array.
    ObjectId& object = objects[index];
    ++object.n_obs;
    // A deleted observation is counted here as well as in `n_obs`.
    if (to_upper(column_char(line, kNote2Column)) == 'X')
        add_deleted(object, 1);
    widen_times(object, jd, jd, std::max(jd, neocp_update_jd(line)));
    add_station_code(object, column_text(line, kStationColumns));
    if (++scan.progress.observations == scan.progress.next_display)
        show_scan_progress(scan);
}

/// The reader will take every line as the first object's, so those found so far are merged into it.
void start_combining(ObjectTable& table) {
    // The flag is raised only if no name was set before, so that the next scan withdraws the
    // file's wish but not a choice of the front end.
    if (!object_selection.combine_all_name)
        object_selection.combined_by_file = true;
    object_selection.combine_all_name = "";
    // Merging from the back keeps the first object's designation and makes each removal cheap. The
    // indices in the hash table go stale, but the lookup no longer consults them once
    // `combine_all_name` is set.
    while (table.objects.size() > 1) {
        const ObjectId& other = table.objects.back();
        ObjectId& first = table.objects.front();
        first.n_obs += other.n_obs;
        // The smallest offset is the one from which the observations of both can be read.
        first.file_offset = std::min(first.file_offset, other.file_offset);
        add_deleted(first, other.deleted_or_stored);
        widen_times(first, other.first_jd, other.last_jd, other.updated_jd);
        for (std::size_t at = 0; at < other.station_codes.size(); at += kStationCodeLength)
            add_station_code(first, slice(other.station_codes, at, kStationCodeLength));
        table.objects.pop_back();
    }
}

/// The designation that "#= designation" or "#12345U = designation" names; empty for any other line.
std::string_view translation_target(std::string_view line) {
    constexpr std::string_view kPlainForm = "#= ", kAfterNumber = "U = ";
    if (line.starts_with(kPlainForm))
        return line.substr(kPlainForm.size());
    const std::size_t mark = line.find(kAfterNumber);
    // A missing mark gives `npos`, which is above 6 too. For "#12345U = " the mark is at 6 and the
    // five digits before it are tested; a longer number is refused.
    if (mark > 6 || !is_all_digits(line.substr(1, mark - 1)))
        return {};
    const std::string_view rest = line.substr(mark + kAfterNumber.size());
    const auto ends_word = [](unsigned char c) { return c <= ' ' || c == ',' || c == ';'; };
    return {rest.begin(), std::find_if(rest.begin(), rest.end(), ends_word)};
}

void obey_directive(Scan& scan, std::string_view line) {
    constexpr std::string_view kFullName = "#fullname ";
    const std::string_view target = translation_target(line);
    // Only the part before a further '=' is used. A blank target is no translation, and the line
    // is then tried as another directive.
    if (const std::string_view first_target = target.substr(0, target.find('=')); !is_blank(first_target)) {
        scan.pending_target = fixed_width(first_target, kPackedDesignationLength + 1);
        justify_designation_columns(scan.pending_target);
    } else if (line.starts_with(kFullName)) {
        scan.pending_name = slice(line, kFullName.size(), kLongestFullName);
    } else if (line == "#Combine all") {
        start_combining(scan.table);
    } else if (line == "#ignore obs") {
        skip_ignored_observations(*scan.reader);
        scan.skipped_lines = true;
    }
}

// Must see the line before `translate_designation` changes it, since the translation and the name
// are registered for the designation as the file gives it.
void apply_pending_directives(Scan& scan, std::string_view line) {
    if (!scan.pending_target.empty())
        add_designation_translation(line, scan.pending_target);
    if (!scan.pending_name.empty())
        add_designation_name(line, scan.pending_name);
    // Cleared after one dated line, even one that is then not counted, so that a directive does
    // not spread to later objects.
    scan.pending_target.clear();
    scan.pending_name.clear();
}

/// Brings any observation into the 80-column form. True for a row of an NEOCP page.
bool normalise_line(Scan& scan, std::string& line) {
    if (debug_level >= kScanDebugLevel)
        debug_log("Input line len %zu\n", line.size());
    // Tags would shift the columns that the following steps read, so they go first.
    strip_markup_tags(line);
    // This lets a comment line carry a directive: "COM Combine all" becomes "#Combine all".
    if (line.starts_with("COM "))
        line.replace(0, 4, "#");
    const bool from_neocp_page = get_neocp_data(line, scan.neocp_page);
    if (debug_level >= kScanDebugLevel)
        debug_log("After get_neocp_data\n");
    rwo_to_mpc(line);
    if (scan.repair_lines)
        fix_observation_line(line);
    if (debug_level >= kScanDebugLevel)
        debug_log("After fixup: %zu\n", line.size());
    return from_neocp_page;
}

void scan_line(Scan& scan, std::string& line) {
    const bool from_neocp_page = normalise_line(scan, line);
    // A `jd` of 0 means that the line is no observation to be used; it may still be a directive.
    if (const double jd = line_jd_if_station_allowed(line); jd != 0) {
        apply_pending_directives(scan, line);
        // These notes mark the second line of a two-line observation, whose first line has been
        // counted already.
        const bool is_second_line = contains("rsv", column_char(line, kNote2Column));
        if (object_selection.accepts_time(jd) && !is_second_line)
            count_observation(scan, line, jd, from_neocp_page);
    }
    if (line.starts_with('#'))
        obey_directive(scan, line);
}

bool matches_any(const std::string& patterns, std::string_view text) {
    const std::vector<std::string_view> pieces = split(patterns, ',');
    return std::any_of(pieces.begin(), pieces.end(),
                       [text](std::string_view pattern) { return wildcard_match(pattern, text); });
}

void name_and_select(std::vector<ObjectId>& objects) {
    if (const auto& patterns = object_selection.packed_desig_patterns)
        std::erase_if(objects, [&](const ObjectId& object) {
            // Designations are padded to fixed columns; without the blanks, a pattern need not
            // reproduce the padding.
            std::string without_blanks = object.packed_desig;
            std::erase(without_blanks, ' ');
            return !matches_any(*patterns, without_blanks);
        });
    sort_object_records(objects, kSortObjectsByDesignation);
    // Names are made only for objects that passed the first filter, and must exist before the
    // second one runs.
    for (ObjectId& object : objects)
        object.display_name = designation_display_name(object.packed_desig);
    if (const auto& patterns = object_selection.object_name_patterns)
        std::erase_if(objects,
                      [&](const ObjectId& object) { return !matches_any(*patterns, object.display_name); });
}

std::int64_t size_of_file(std::FILE* file) {
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
    // The reader starts wherever the file stands, so it must be wound back after measuring.
    std::fseek(file, 0, SEEK_SET);
    return size;
}

/// Any of the line ends that the reader knows counts, a lone CR too. False at the end of the file.
bool skip_rest_of_line(std::FILE* file) {
    int c = 0;
    // Of a CR LF pair only the CR is consumed; the LF left behind reads as one empty line.
    while (c != '\n' && c != '\r' && c != EOF)
        c = std::getc(file);
    return c != EOF;
}

}  // namespace

std::optional<std::vector<ObjectId>> find_objects_in_file(const std::string& file_name) {
    const File file = open_program_file(file_name, "rb");
    if (!file) {
        debug_log("find_objects_in_file: error opening %s: %s\n", file_name.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    // One file's "#Combine all" is not the next one's.
    if (std::exchange(object_selection.combined_by_file, false))
        object_selection.combine_all_name.reset();
    Scan scan;
    scan.progress.file_size = size_of_file(file.get());
    scan.reader = ades_context_create(file.get());
    if (debug_level >= kScanDebugLevel)
        debug_log("About to read input\n");
    for (std::string line; ades_read_line(*scan.reader, line);)
        scan_line(scan, line);
    name_and_select(scan.table.objects);
    // A member of a local variable is not moved by itself on return; without the move the whole
    // list would be copied.
    return std::move(scan.table.objects);
}

File open_near_object(const std::string& file_name, const ObjectId& object) {
    File file = open_program_file(file_name, "rb");
    // Close to the beginning there is no room to look back, so the file is read from its start.
    if (!file || object.file_offset <= kLookBackBytes)
        return file;
    // For an offset of 45100 this seeks to 5100, probably inside a line, and goes on to the next.
    // Seeking past the end succeeds, so only the search for a line end reveals that the file has
    // become shorter.
    const bool found = fseeko(file.get(), object.file_offset - kLookBackBytes, SEEK_SET) == 0 &&
                       skip_rest_of_line(file.get());
    return found ? std::move(file) : nullptr;
}

}  // namespace zelvanor
