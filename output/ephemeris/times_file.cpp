/*
 * Reads a list of times in one pass and applies options as they are met. The scale and the column
 * therefore affect just the lines below them, while the sort waits until all times are in, so the
 * last A or D decides for the whole list.
 */
#include "output/ephemeris/times_file.h"

#include <algorithm>
#include <string>

#include "lib/support/files.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_parse.h"
#include "lib/time/time_scales.h"

namespace zelvanor {
namespace {

constexpr std::string_view kOptionPrefix = "OPTION ";

struct TimesFileOptions {
    int direction = 0;  ///< 1 ascending, -1 descending, 0 as listed
    bool in_tt = false;
    size_t offset = 0;
};

void apply_option(std::string_view text, TimesFileOptions& options) {
    const char letter = char_at(text, 0);
    if (letter == 'A' || letter == 'D')
        options.direction = letter == 'A' ? 1 : -1;
    else if (letter == 'T')
        options.in_tt = true;
    else if (letter == 'C')
        options.offset = std::max(text_to_int(slice(text, 1)), 1) - 1;
}

std::optional<double> utc_of_line(std::string_view line, const TimesFileOptions& options) {
    const ParsedTime time = parse_time_text(0, trim(slice(line, options.offset)), kTypedDateFlags);
    // Written as a negated comparison so that a NaN is refused as well as a JD of 1 or less.
    if (!time.ok() || !(time.jd > 1))
        return std::nullopt;
    return options.in_tt ? static_cast<double>(tt_to_utc_jd(time.jd)) : time.jd;
}

}  // namespace

std::optional<std::vector<double>> read_times_file(std::string_view path) {
    const File file = open_program_file(path, "rb");
    if (!file)
        return std::nullopt;
    // A file that opens but holds no times gives an empty list, which callers can tell from
    // `nullopt`.
    std::vector<double> times;
    TimesFileOptions options;
    for (std::string line; read_text_line(line, file.get());) {
        if (line.starts_with('#'))
            continue;
        if (line.starts_with(kOptionPrefix))
            apply_option(slice(line, kOptionPrefix.size()), options);
        else if (const std::optional<double> jd = utc_of_line(line, options))
            times.push_back(*jd);
    }
    // Both directions sort ascending first; descending then reverses the result. Equal times are
    // all kept.
    if (options.direction != 0)
        std::sort(times.begin(), times.end());
    if (options.direction < 0)
        std::reverse(times.begin(), times.end());
    return times;
}

}  // namespace zelvanor
