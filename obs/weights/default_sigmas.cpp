/*
 * Supplies assumed sigmas from a text table whose records are limited by station, date, magnitude
 * and note. Reading turns each line that begins with a blank into a record, in file order, and
 * keeps them in `sigma_table`. A lookup walks the records from the top and fills each sigma from
 * the first match that has it, so the order of lines in the file decides which record wins.
 */
#include "obs/weights/default_sigmas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/calendars.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

using StationCode = std::array<char, 3>;
// As a record's station this matches every observation.
constexpr StationCode kAnyStation = {' ', ' ', ' '};

// The defaults are limits so wide that a blank field in the line leaves that side open.
struct SigmaTableRecord {
    double first_jd = -1e10;  ///< both ends excluded
    double last_jd = 1e10;
    DefaultSigmas sigmas;
    // With one end excluded, neighbouring ranges do not overlap: 18.0 belongs to a range that ends
    // at 18.0, not to one that starts there.
    int lowest_magnitude = -100;   ///< tenths; excluded
    int highest_magnitude = 3000;  ///< tenths; included
    StationCode station = kAnyStation;
    char note = ' ';
};

std::optional<std::vector<SigmaTableRecord>> sigma_table;

// Shorter codes are padded with blanks and longer ones cut to three characters.
StationCode station_code_of(std::string_view text) {
    StationCode code = kAnyStation;
    text.copy(code.data(), code.size());
    return code;
}

/// "YYYY MM DD" as the Julian Day of its noon.
double read_date(std::string_view text) {
    return calendar_date_to_day(text_to_int(slice(text, 8, 2)), text_to_int(slice(text, 5, 2)),
                                text_to_int(slice(text, 0, 4)), kJulianGregorianCalendar);
}

int read_magnitude_tenths(std::string_view text) {
    return saturating_int(std::round(text_to_double(text) * 10));
}

/// A sigma that starts in `column` is there when `telling_column` is not blank.
double read_sigma(std::string_view line, std::size_t column, std::size_t telling_column) {
    if (column_char(line, telling_column) == ' ')
        return 0;
    return std::max(0.0, text_to_double(from_column(line, column)));
}

SigmaTableRecord parse_record(std::string_view text) {
    const std::string line = fixed_width(text, kObsLineLength);
    SigmaTableRecord record;
    record.station = station_code_of(column_text(line, {2, 4}));
    record.note = column_char(line, 6);
    if (column_char(line, 9) != ' ')
        record.first_jd = read_date(column_text(line, {9, 18}));
    if (column_char(line, 20) != ' ')
        record.last_jd = read_date(column_text(line, {20, 29}));
    // The decimal point in its fixed column shows that a limit is present; "18.5" becomes 185.
    if (column_char(line, 33) == '.')
        record.lowest_magnitude = read_magnitude_tenths(column_text(line, {30, 34}));
    if (column_char(line, 38) == '.')
        record.highest_magnitude = read_magnitude_tenths(column_text(line, {35, 39}));
    // The table gives the time in seconds, while records hold days.
    record.sigmas = {read_sigma(line, 41, 42), read_sigma(line, 46, 49),
                     read_sigma(line, 52, 54) / kSecondsPerDay};
    return record;
}

bool applies(const SigmaTableRecord& record, double jd, int magnitude, const StationCode& station,
             char note) {
    return (record.station == station || record.station == kAnyStation) && jd > record.first_jd &&
           jd < record.last_jd && magnitude > record.lowest_magnitude &&
           magnitude <= record.highest_magnitude && (record.note == note || record.note == ' ');
}

}  // namespace

int read_sigma_table(std::string_view file_name) {
    const std::string& own_file = get_setting("SIGMAS_FILE");
    const File file =
        own_file.empty() ? open_program_file(file_name, "fcrb") : open_program_file(own_file, "frb");
    // Starts from an empty table, so a second call replaces the records instead of adding to them.
    sigma_table.emplace();
    for (std::string line; read_text_line(line, file.get());)
        if (line.starts_with(' '))
            sigma_table->push_back(parse_record(line));
    return static_cast<int>(sigma_table->size());
}

DefaultSigmas lookup_default_sigmas(double jd, int magnitude_tenths, std::string_view station_code,
                                    char note1) {
    if (!sigma_table)
        read_sigma_table();
    const StationCode station = station_code_of(station_code);
    DefaultSigmas found;
    for (const SigmaTableRecord& record : *sigma_table) {
        if (!applies(record, jd, magnitude_tenths, station, note1))
            continue;
        // Each sigma is settled separately. If the first match gives only a position of 0.5 and a
        // later one gives 1.0 and a magnitude sigma of 0.3, the result is 0.5 and 0.3.
        if (found.position == 0)
            found.position = record.sigmas.position;
        if (found.magnitude == 0)
            found.magnitude = record.sigmas.magnitude;
        if (found.time == 0)
            found.time = record.sigmas.time;
    }
    return found;
}

// A later lookup reads the table again, under the default file name unless SIGMAS_FILE is set.
void free_sigma_table() {
    sigma_table.reset();
}

}  // namespace zelvanor
