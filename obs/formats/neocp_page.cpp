/*
 * Turns the rows of an ephemeris page into 80-column observation lines, one input line per call.
 * Names and station codes found on the way are kept in the caller's `NeocpPage`, and a later row
 * takes both from there, so lines must be passed in file order and a row before the first name is
 * left alone. A name in HTML is recognised by its tags, so `get_neocp_data` must see such a line
 * before `strip_markup_tags` does. The flag for the geocentre warning is shared by all pages.
 */
#include "obs/formats/neocp_page.h"

#include <algorithm>
#include <utility>

#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "obs/formats/line_columns.h"

namespace zelvanor {
namespace {

constexpr int kGeocentricPageText = 2006;
constexpr std::size_t kLongestName = 7;
// Room for seven characters of a name between two asterisks.
constexpr std::size_t kLongestNameLine = 9;
constexpr std::size_t kShortestHtmlNameLine = 16;
constexpr std::size_t kShortestRow = 65;

// The start of a row, timed to the hour or to the minute; 'n' stands for a digit.
constexpr std::string_view kHourlyRow = "nnnn nn nn nn     nn nn nn.";
constexpr std::string_view kMinutelyRow = "nnnn nn nn nnnn   nn nn nn.";

bool warned_of_geocentre = false;  // once in a run

// Cuts at the first control character, such as a tab or carriage return, then drops trailing
// blanks. Leading blanks stay, because rows are read by column.
std::string_view printable_start(std::string_view line) {
    std::size_t length = 0;
    while (length < line.size() && static_cast<unsigned char>(line[length]) >= ' ')
        ++length;
    while (length > 0 && line[length - 1] == ' ')
        --length;
    return line.substr(0, length);
}

// "*ABC12*" names ABC12 and makes later bare lines count for nothing; until then each bare line
// that is not empty replaces the name.
void note_short_line(std::string_view text, NeocpPage& page) {
    if (text.size() >= 3 && text.front() == '*' && text.back() == '*') {
        page.designation = text.substr(1, text.size() - 2);
        page.has_marked_names = true;
    } else if (!text.empty() && !page.has_marked_names) {
        page.designation = text;
    }
}

void note_html_name(std::string_view text, NeocpPage& page) {
    const std::string_view rest = text_after(text, "<p><b>");
    const std::size_t end = rest.find("</b>");
    if (text.size() < kShortestHtmlNameLine || end == std::string_view::npos)
        return;
    // Cut to the seven characters that columns 6-12 can hold.
    page.designation = rest.substr(0, std::min(end, kLongestName));
    page.has_marked_names = true;
}

void note_station(std::string_view text, NeocpPage& page) {
    if (contains(text, "the geocenter")) {
        page.station_code = "500";
        // `std::exchange` sets the flag and returns its old value, so only the first such line
        // warns.
        if (!std::exchange(warned_of_geocentre, true))
            show_and_log_error(get_text(kGeocentricPageText));
    }
    // Searching for the rare 'o' first spares observation lines a stop at each of their blanks.
    if (!contains(text, "observatory code "))
        return;
    const std::string_view code = text_after(text, " observatory code ").substr(0, kStationCodeLength);
    if (!code.empty())
        page.station_code = code;
}

// `text` must be at least as long as `pattern`, since `std::equal` gets no end for it;
// `is_ephemeris_row` checks the length first.
bool starts_like(std::string_view text, std::string_view pattern) {
    return std::equal(pattern.begin(), pattern.end(), text.begin(),
                      [](char wanted, char c) { return wanted == 'n' ? is_digit(c) : c == wanted; });
}

bool is_ephemeris_row(std::string_view text) {
    return text.size() >= kShortestRow && (starts_like(text, kHourlyRow) || starts_like(text, kMinutelyRow));
}

std::string observation_line_from(std::string_view row, const NeocpPage& page) {
    // Columns 14-15 hold minutes in a minutely row and blanks in an hourly one.
    const int minutes =
        text_to_int(column_text(row, {12, 13})) * 60 + text_to_int(column_text(row, {14, 15}));
    std::string line(kObsLineLength, ' ');
    put_columns(line, {6, kDesignationColumns.last}, page.designation);
    put_column(line, kNote2Column, 'C');
    // Only the first ten characters of the row fit, which are its date.
    put_columns(line, {16, 25}, row);
    // The time becomes a fraction of a day, cut off after six decimals: 13 30 is 810 minutes and
    // gives ".562500", one minute gives ".000694".
    put_columns(line, {26, 32}, format_text(".%06lld", minutes * 1'000'000LL / 1440));
    put_columns(line, kRaColumns, column_text(row, {19, 28}));
    put_columns(line, kDecColumns, column_text(row, {30, 38}));
    put_columns(line, kMagnitudeColumns, column_text(row, {47, 50}));
    put_column(line, kBandColumn, 'V');
    put_columns(line, kReferenceColumns, "neocp");
    put_columns(line, kStationColumns, page.station_code);
    return line;
}

}  // namespace

bool get_neocp_data(std::string& line, NeocpPage& page) {
    const std::string_view text = printable_start(line);
    if (debug_level > 9)
        debug_log("get_neocp_data len: %d\n", static_cast<int>(text.size()));
    // Such a line can only be a name, so it skips the searches below.
    if (text.size() <= kLongestNameLine) {
        note_short_line(text, page);
        return false;
    }
    note_html_name(text, page);
    note_station(text, page);
    if (page.designation.empty() || !is_ephemeris_row(text))
        return false;
    // The new line is complete before it replaces `line`, which `text` still views.
    line = observation_line_from(text, page);
    return true;
}

void strip_markup_tags(std::string& line) {
    if (!line.starts_with('<'))
        return;
    // After a removal the search resumes at the same place, so adjacent tags are found too:
    // "<p><b>ABC</b>" becomes "ABC". A '<' that is never closed stays, with all that follows it.
    for (std::size_t start = 0; start != std::string::npos; start = line.find('<', start)) {
        const std::size_t end = line.find('>', start);
        if (end == std::string::npos)
            return;
        line.erase(start, end - start + 1);
    }
}

void release_neocp_warning() {
    warned_of_geocentre = false;
}

}  // namespace zelvanor
