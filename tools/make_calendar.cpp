// Writes "calendar.txt", the wall calendar with the Moon's phases that the text viewer shows. The viewer
// computes where today's cell is, so the layout is fixed: see `find_calendar_cell`.

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/text.h"
#include "lib/time/calendars.h"
#include "lib/time/lunar_phases.h"
#include "lib/time/month_names.h"

namespace zelvanor {
namespace {

constexpr int kFirstYear = 2020, kLastYear = 2059;
// Both sizes count one border, so a cell has 10 columns and 2 lines for text.
constexpr int kCellWidth = 11, kCellHeight = 3;
// Five rows give 35 cells. `month_grid` wraps the days of longer layouts back to the first row.
constexpr int kDaysPerWeek = 7, kWeekRows = 5;

using Cell = std::array<std::string, kCellHeight - 1>;

// A day number is the Julian date of that day's noon, so a phase less than half a day away falls
// between 0h and 24h of the day.
const char* phase_on_day(int day_number) {
    constexpr const char* kNames[] = {"New Moon", "First qtr", "Full Moon", "Last qtr"};
    const double noon = day_number - kJ2000;
    for (int phase = 0; phase < 4; ++phase)
        if (std::abs(nearest_lunar_phase(static_cast<LunarPhase>(phase), noon) - noon) < 0.5)
            return kNames[phase];
    return "";
}

std::string border_line() {
    std::string line;
    for (int day = 0; day < kDaysPerWeek; ++day)
        line += "+" + std::string(kCellWidth - 1, '-');
    return line + "+\n";
}

std::string month_heading(int month, int year) {
    const int first_day = calendar_date_to_day(1, month, year, kGregorianCalendar);
    std::string text = format_text("%36s %d\n", std::string(month_name(month)).c_str(), year);
    // 0h comes half a day before noon: for 2020 January 1 the day number is 2458850, and the line
    // reads JD 2458849.5.
    append_format(text, "%26s(0h UT on day 1 is JD %d.5)\n", "", first_day - 1);
    // The first name ends at column 7 and the others 11 further on each, in step with the cells.
    for (int day = 0; day < kDaysPerWeek; ++day)
        append_format(text, "%*s", day == 0 ? 7 : kCellWidth, std::string(weekday_name(day)).c_str());
    return text + "\n";
}

std::string month_grid(int month, int year) {
    std::array<Cell, kWeekRows * kDaysPerWeek> cells;
    const int first_day = calendar_date_to_day(1, month, year, kGregorianCalendar);
    // Gives 0 for Sunday: 2458850 + 1 leaves 3 when divided by 7, and 2020 January 1 is a
    // Wednesday.
    const int first_cell = (first_day + 1) % kDaysPerWeek;
    for (int day = 0; day < days_in_month(month, year, kGregorianCalendar); ++day)
        cells[(first_cell + day) % cells.size()] = {format_text("%3d", day + 1),
                                                    format_text(" %s", phase_on_day(first_day + day))};

    std::string text = border_line();
    for (int week = 0; week < kWeekRows; ++week) {
        for (int line = 0; line < kCellHeight - 1; ++line) {
            // Days outside the month are empty strings, padded to full width so the bars stay in
            // line.
            for (int day = 0; day < kDaysPerWeek; ++day)
                text += "|" + fixed_width(cells[week * kDaysPerWeek + day][line], kCellWidth - 1);
            text += "|\n";
        }
        text += border_line();
    }
    return text;
}

std::string calendar_text() {
    // The first line, "2020 11 3", tells the viewer the start year and cell size.
    std::string text = format_text("%d %d %d\n", kFirstYear, kCellWidth, kCellHeight);
    for (int year = kFirstYear; year <= kLastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            text += month_heading(month, year) + month_grid(month, year) + "\n";
    return text;
}

}  // namespace
}  // namespace zelvanor

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    if (zelvanor::write_program_file(argv[1], "wb", zelvanor::calendar_text()))
        return 0;
    // Reports the error left by the failed write, so no other call should come between them.
    std::perror(argv[1]);
    return 1;
}
