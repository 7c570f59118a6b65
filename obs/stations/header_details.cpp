/*
 * Sorts the lines of an observation file and keeps the header lines under the station codes they
 * belong to. A "COD" line selects one or more codes, and the header lines after it are added to
 * each of them until the next "COD" line. Text and line arrays live in a block pool, so the spans
 * handed out stay good while more lines arrive. All state sits in `store`, so one file is handled
 * at a time.
 */
#include "obs/stations/header_details.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/support/block_pool.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {

namespace {

constexpr std::string_view kHeaderTags[] = {"COD ", "CON ", "OBS ", "MEA ", "TEL ", "NET ",
                                            "BND ", "COM ", "NUM ", "ACK ", "AC2 "};

/// These describe the next observation, not the station.
constexpr std::string_view kObservationComments[] = {"COM Sigmas",        "COM vel (km/s)", "COM IDs ",
                                                     "COM RA/dec ",       "COM full mag",   "COM ADES tags",
                                                     "COM Offset center "};

constexpr std::size_t kMaxCurrentCodes = 10;
constexpr std::size_t kFirstListCapacity = 16;

/// Lines are only ever appended, and an outgrown array stays in the pool, so a span of the first lines
/// remains good.
struct CodeDetails {
    std::string_view* lines = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

struct ObsDetails {
    BlockPool pool;
    // Map nodes do not move when others are added, so the pointers in `current_codes` stay valid.
    // `std::less<>` lets a `string_view` be looked up without building a string.
    std::map<std::string, CodeDetails, std::less<>> code_details;
    std::vector<CodeDetails*> current_codes;  ///< those that the last "COD" line named
};

ObsDetails store;

bool starts_with_any(std::string_view line, std::span<const std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [line](std::string_view prefix) { return line.starts_with(prefix); });
}

std::string_view code_at_start(std::string_view text) {
    const auto end = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
    return {text.begin(), end};
}

void add_code_details(std::string_view text) {
    // A new code gets an empty entry here, while a code named before goes on with its earlier
    // list.
    store.current_codes.push_back(
        &store.code_details[std::string(code_at_start(slice(text, 0, kStationCodeLength)))]);
}

void select_codes(std::string_view line) {
    constexpr std::string_view kSeveral = "COD Multi ";
    constexpr std::size_t kCodeSpacing = 5;
    store.current_codes.clear();
    if (!line.starts_with(kSeveral))
        return add_code_details(from_column(line, 5));
    // Codes start at offsets 10, 15, 20 and so on. A tail too short for a full code is passed
    // over.
    for (std::size_t at = kSeveral.size();
         at + kStationCodeLength <= line.size() && store.current_codes.size() < kMaxCurrentCodes;
         at += kCodeSpacing)
        add_code_details(line.substr(at));
}

void append_line(CodeDetails& details, std::string_view line) {
    if (details.count == details.capacity) {
        // Capacity goes 16, 32, 64. The old array is left untouched for the spans that still point
        // to it.
        details.capacity = std::max(kFirstListCapacity, 2 * details.capacity);
        auto* larger = static_cast<std::string_view*>(
            block_pool_alloc(store.pool, details.capacity * sizeof(std::string_view)));
        std::uninitialized_copy_n(details.lines, details.count, larger);
        details.lines = larger;
    }
    // The new line goes behind the end of every span handed out so far, so none of them sees a
    // change.
    std::construct_at(details.lines + details.count++, line);
}

bool looks_like_observation(std::string_view line) {
    return line.size() == kObsLineLength && contains(" *-", column_char(line, kDiscoveryColumn)) &&
           is_valid_station_code(column_text(line, kStationColumns));
}

}  // namespace

HeaderLineUse add_obs_details_line(std::string_view line) {
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    // This comes before the tests below because a "COD" line is itself stored, under the codes it
    // has just selected.
    if (line.starts_with("COD "))
        select_codes(line);
    // Until a "COD" line has selected a station every line is ignored, even one that looks like an
    // observation.
    if (store.current_codes.empty() || starts_with_any(line, kObservationComments))
        return HeaderLineUse::kIgnored;
    if (!starts_with_any(line, kHeaderTags))
        return looks_like_observation(line) ? HeaderLineUse::kObservation : HeaderLineUse::kIgnored;
    // The text is copied once and shared by all selected stations, so the stored views do not
    // depend on the caller's buffer.
    const std::string_view copy(block_pool_copy(store.pool, line), line.size());
    for (CodeDetails* details : store.current_codes)
        append_line(*details, copy);
    return HeaderLineUse::kStored;
}

HeaderLines get_code_details(std::string_view code) {
    const auto found = store.code_details.find(code_at_start(code));
    if (found == store.code_details.end())
        return {};
    return {found->second.lines, found->second.count};
}

void free_obs_details() {
    // Pool, map and selection must go together: the lists lie in the pool and the selection points
    // into the map.
    store = {};
}

}  // namespace zelvanor
