#pragma once
/// A file's text as the viewer shows it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

/// The lines of a text; one of more than 559 bytes counts as several. They point into `text`.
std::vector<std::string_view> index_viewer_lines(std::string_view text);

struct ColorPatch {
    int column = 0;
    int rgb = 0;
};

struct ViewedLine {
    std::string text;  ///< without colour escapes, and with tabs expanded
    std::vector<ColorPatch> patches;
};

ViewedLine prepare_viewed_line(std::string_view line);

std::string without_color_escapes(std::string_view text);

/// The inside of a day's cell in the calendar file.
struct CalendarCell {
    int day_line = 0;  ///< the line on which the viewer opens
    int first_line = 0;
    int line_count = 0;
    int first_column = 0;
    int column_count = 0;
};

/// `header` is the file's first line: the first year, the cell width and the cell height. A month takes five
/// rows of cells and five more lines; the days of a sixth week go into the free cells of the first. Nothing
/// for a bad header or an earlier day.
std::optional<CalendarCell> find_calendar_cell(std::string_view header, int day_number);

}  // namespace zelvanor
