/*
 * Lays out and draws the lower part of the screen: column heads on one line, the list below them,
 * and the legend against the bottom edge. Heights are fixed first, because the scroll position
 * depends on the number of list rows. The station codes of the drawn rows then go into the choice
 * of legend entries. The layout is kept in `MainScreen`, from which `observation_on_line` turns a
 * screen line back into an observation. When the reference is left out, `screen_column` moves
 * labels and hot spots along with the text.
 */
#include "ui/screens/observation_area.h"

#include <algorithm>

#include "obs/stations/observatory_codes.h"
#include "ui/screens/observation_rows.h"
#include "ui/terminal/drawing.h"
#include "ui/terminal/keys.h"

namespace zelvanor {
namespace {

/// The residuals matter more than the reference, which the details above the elements repeat. So a screen
/// that cannot hold both beside the scroll bar, such as the usual one of 80 columns, leaves the reference
/// out.
bool has_room_for_reference() {
    // The added column holds the closing parenthesis of an excluded residual, and the strict
    // comparison leaves one more for the scroll bar.
    return screen_columns() > kRowResidual.first + kRowResidual.width + 1;
}

// Maps a column of the full row text to the screen. `draw_row_text` puts a single space where the
// reference was, so what lies to its right moves left by the width less one: with a reference 10
// wide, column 90 would land on 81.
int screen_column(int row_column) {
    const bool moves_left = row_column > kRowReference.first && !has_room_for_reference();
    return moves_left ? row_column - kRowReference.width + 1 : row_column;
}

void draw_row_text(std::string text, int line, int color) {
    // The text must extend at least to the start of the reference, or `replace` throws.
    if (!has_room_for_reference())
        text.replace(kRowReference.first, kRowReference.width, " ");
    draw_colored_text(text, line, 0, kToEndOfLine, color);
}

void draw_column_heads(int residual_format, int line, HotSpotList& spots) {
    constexpr struct {
        int key;
        ColumnSpan columns;
    } kHeadSpots[] = {{'b', {0, 20}},  {'&', {21, 17}}, {alt_key('K'), {44, 8}}, {alt_key('X'), kRowStation},
                      {'t', {73, 10}}, {'=', {85, 7}}};
    draw_row_text(format_column_heads(residual_format), line, kColorLegend);
    // The table gives positions in the full row. Without the mapping, clicks would miss the heads
    // on a narrow screen.
    for (const auto& spot : kHeadSpots)
        add_hotspot(spots, spot.key, line, screen_column(spot.columns.first), spot.columns.width);
}

/// The two residuals as they are shown: in parentheses when excluded, and with a proper sign for "micro".
std::string residual_pair(std::string_view row, bool is_included, bool use_unicode_text) {
    std::string pair = fixed_width(slice(row, kRowResidual.first), kRowResidual.width);
    if (!is_included)
        pair = "(" + pair + ")";
    if (use_unicode_text)
        replace_all_in_string(pair, "u", "µ");
    return pair;
}

void draw_observation(const Session& session, int index, int line) {
    const ObservationRecord& obs = session.observations[index];
    const DisplayOptions& display = session.display;
    const int underline = index == session.list.index_at_position.back() ? kColorUnderline : 0;
    const int color = (is_selected(obs) ? kColorSelected : kColorNormal) | underline;
    const std::string row = format_observation_row(obs, display.residual_format);
    // The whole row goes first, since the labels below overwrite parts of it in their own colours.
    // The label of an excluded residual starts one column further left, so that its digits stay in
    // line with those of other rows.
    draw_row_text(row, line, color);
    draw_label(residual_pair(row, obs.is_included, display.use_unicode_text), line,
               screen_column(kRowResidual.first) - (obs.is_included ? 0 : 1),
               obs.is_included ? color : kColorExcluded | underline);
    draw_label(obs.mpc_code, line, screen_column(kRowStation.first),
               station_color_pair(session.station_colors, obs.mpc_code) | underline);
    if ((display.residual_format & kResidualShowDesignations) != 0)
        draw_label(fit_to_columns(trim(obs.packed_id), kRowSigma.width), line, kRowSigma.first, color + 1);
}

int station_legend_rows(const Session& session, int free_rows) {
    constexpr int kRowsKeptForList = 3;
    const int size = session.display.mpc_code_list_size;
    const int wanted = size == kLegendLarge    ? free_rows - kRowsKeptForList
                       : size == kLegendNormal ? free_rows / 3
                                               : 1;
    // One row at least if there is any space, and otherwise no more than there are coloured
    // stations. With 20 free rows and 9 stations, the large legend wants 17 and gets 9, while the
    // normal one gets 6. With 2 free rows the large one wants -1 and still gets 1.
    return free_rows < 1 ? 0 : std::max(1, std::min(wanted, static_cast<int>(session.station_colors.size())));
}

void show_station_legend(const Session& session, const MainScreen& screen) {
    constexpr int kDescriptionColumn = 6;
    int line = screen.legend_line;
    for (const std::string& code : screen.legend_codes) {
        // The code is drawn over the three blanks, so that it takes the station's colour and the
        // parentheses do not.
        draw_label("(   ) ", line, 0, kColorNormal);
        draw_label(code, line, 1, station_color_pair(session.station_colors, code));
        draw_colored_text(
            station_description(code).text, line++, kDescriptionColumn, kToEndOfLine,
            is_from_station(session.current_observation(), code) ? kColorProgress : kColorNormal);
    }
}

void settle_list(Session& session, int rows, bool follow_cursor) {
    ListView& list = session.list;
    // Sorting comes before the lookup of the cursor's position, which depends on the order.
    order_observation_list(session);
    list.page_height = std::max(rows, 1);
    if (follow_cursor) {
        // Scrolls no further than needed to show the cursor. With 10 rows and the cursor at
        // position 25, the first row may be 16 to 25, so a list that started at 5 now starts at
        // 16.
        const int position = position_in_list(session, list.current);
        list.first_shown = std::clamp(list.first_shown, position - list.page_height + 1, position);
    }
    // Keeps the last page full. This needs at least one observation: as `rows` does not exceed the
    // count, the upper bound is then 0 or more.
    list.first_shown = std::clamp(list.first_shown, 0, session.observation_count() - list.page_height);
}

}  // namespace

void draw_observation_area(Session& session, int line, bool follow_cursor, MainScreen& screen) {
    draw_column_heads(session.display.residual_format, line, screen.spots);
    screen.list_line = line + 1;
    const int legend_rows = station_legend_rows(session, screen_lines() - screen.list_line);
    screen.legend_line = screen_lines() - legend_rows;
    screen.list_rows = std::clamp(screen.legend_line - screen.list_line, 0, session.observation_count());
    settle_list(session, screen.list_rows, follow_cursor);

    // These are views of the codes in the records, so the observations must stay in place until
    // the legend is chosen.
    std::vector<std::string_view> codes_shown;
    for (int row = screen.list_line; screen.is_list_row(row); ++row) {
        const int index = observation_on_line(session, screen, row);
        draw_observation(session, index, row);
        add_hotspot(screen.spots, PSEUDO_KEY_STATION_CLICK, row, screen_column(kRowStation.first),
                    kRowStation.width);
        codes_shown.emplace_back(session.observations[index].mpc_code);
    }
    if (screen.list_rows < session.observation_count())
        draw_scroll_bar(screen.list_line, screen.list_rows, session.list.first_shown,
                        session.observation_count());
    screen.legend_codes = stations_for_legend(session.station_colors, codes_shown, legend_rows);
    show_station_legend(session, screen);
}

int observation_on_line(const Session& session, const MainScreen& screen, int line) {
    return session.list.index_at_position[session.list.first_shown + line - screen.list_line];
}

}  // namespace zelvanor
