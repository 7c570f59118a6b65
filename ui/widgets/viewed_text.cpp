/*
 * Turns raw file text into what the viewer draws. Text is first split into views, and a line is
 * then prepared by itself, its colour escapes becoming patches at screen columns. Calendar cells
 * are found by arithmetic from the header, without searching the text.
 */
#include "ui/widgets/viewed_text.h"

#include <algorithm>

#include "lib/support/rgb_escape.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/time/calendars.h"
#include "ui/terminal/drawing.h"

namespace zelvanor {
namespace {

constexpr size_t kLongestLineBytes = 559;
constexpr int kTabColumns = 8;

std::string expand_tabs(std::string line) {
    // Earlier tabs are already spaces, so the column count is right: a tab after 10 columns
    // becomes 6 spaces.
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', tab))
        line.replace(tab, 1, kTabColumns - utf8_column_count(slice(line, 0, tab)) % kTabColumns, ' ');
    return line;
}

}  // namespace

std::vector<std::string_view> index_viewer_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::string_view piece = utf8_cut(text, kLongestLineBytes);
        const std::string_view line = piece.substr(0, piece.find('\n'));
        lines.push_back(line);
        // Also drops a newline just past a full-length piece, which would otherwise add an empty
        // line. Removing at least one byte ensures the loop ends.
        text.remove_prefix(std::max<size_t>(1, line.size() + (char_at(text, line.size()) == '\n' ? 1 : 0)));
    }
    return lines;
}

ViewedLine prepare_viewed_line(std::string_view line) {
    ViewedLine viewed{std::string(line), {}};
    // Escapes go before tabs are expanded, so they take up no columns and patches match the final
    // text.
    while (const std::optional<RgbEscape> escape = extract_rgb_escape(viewed.text))
        viewed.patches.push_back(
            {utf8_column_count(expand_tabs(viewed.text.substr(0, escape->offset))), escape->rgb});
    viewed.text = expand_tabs(viewed.text);
    return viewed;
}

std::string without_color_escapes(std::string_view text) {
    std::string result;
    for (const std::string_view piece : split(text, '\n')) {
        std::string line(piece);
        while (extract_rgb_escape(line)) {
        }
        result += line + "\n";
    }
    result.pop_back();
    return result;
}

std::optional<CalendarCell> find_calendar_cell(std::string_view header, int day_number) {
    constexpr int kWeekRows = 5, kDaysPerWeek = 7, kLinesAboveFirstDay = 6, kLargestCell = 100;
    const int first_year = take_int(header).value_or(0);
    const int width = take_int(header).value_or(0);
    const int height = take_int(header).value_or(0);
    const CalendarDate date = day_to_calendar_date(day_number, kGregorianCalendar);
    // A missing number counts as 0 and is refused here.
    if (first_year < 1 || first_year > date.year || std::min(width, height) < 1 ||
        std::max(width, height) > kLargestCell)
        return std::nullopt;

    const int weekday_of_first = (day_number - date.day + 2) % kDaysPerWeek;  // 0 is Sunday
    const int cell = date.day + weekday_of_first - 1;
    const int month_index = date.month - 1 + 12 * (date.year - first_year);
    // If the 1st is a Saturday, day 31 is cell 36: row 5 wraps to row 0, column 1.
    const int line = kWeekRows * (height + 1) * month_index + height * (cell / kDaysPerWeek % kWeekRows) +
                     kLinesAboveFirstDay;
    return CalendarCell{line, line - 1, height - 1, cell % kDaysPerWeek * width + 1, width - 1};
}

}  // namespace zelvanor
