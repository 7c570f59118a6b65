/*
 * Goes through a file of observations and complains about each one for which the Sun was up or the
 * object was down. A line is first filtered, then parsed, then turned into altitudes. Complaints
 * go to the given stream as they are found and are also collected, so that the report file is
 * written once, after the last line.
 */
#include "ui/startup/sanity_check.h"

#include "lib/support/escaping.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/time_field.h"
#include "obs/loading/line_parser.h"
#include "obs/stations/sky_altitudes.h"

namespace zelvanor {
namespace {

constexpr std::string_view kReportFile = "sanity.txt";

// In the 80-column observation format, column 15 holds a lower-case r, s or v on the second line
// of a radar, satellite or roving-observer record. Such a line has no sky position of its own.
bool is_second_line(std::string_view line) {
    constexpr size_t kKindOffset = 14;
    return contains("rsv", char_at(line, kKindOffset));
}

/// Empty for a line that is no observation, or a plausible one.
std::string complaint_about(std::string_view line, long line_number) {
    ObservationRecord obs;
    // The tests run from left to right, so a line without a usable date or station is never
    // parsed.
    if (line_jd_if_station_allowed(line) == 0 || is_second_line(line) ||
        parse_observation_line(obs, line) != 0)
        return "";
    const std::optional<SunAndObjectAltAz> sky = sun_and_object_alt_az(obs);
    // Both limits are inclusive: a Sun at -12 with the object at 35 passes, and so does 0 for
    // both, while a Sun at 3 is reported. When no altitudes can be had, nothing is said.
    if (!sky || (sky->sun.altitude <= 0 && sky->object.altitude >= 0))
        return "";
    return format_text("Line %ld: Sun alt %.1f az %.1f; obj alt %.1f az %.1f\n %s\n", line_number,
                       sky->sun.altitude, sky->sun.azimuth, sky->object.altitude, sky->object.azimuth,
                       printable_text(line).c_str());
}

}  // namespace

std::optional<int> sanity_check_file(std::string_view path, std::FILE* out) {
    const File file = open_program_file(path, "rb");
    if (!file)
        return std::nullopt;
    std::string report, line;
    int count = 0;
    for (long line_number = 1; read_text_line(line, file.get()); ++line_number) {
        const std::string complaint = complaint_about(line, line_number);
        std::fputs(complaint.c_str(), out);
        report += complaint;
        count += complaint.empty() ? 0 : 1;
    }
    // Without complaints an older report stays as it is. A failed write is announced, but the
    // count is still returned.
    if (count > 0 && !write_program_file(kReportFile, "wb", report))
        report_file_error(kReportFile);
    return count;
}

}  // namespace zelvanor
