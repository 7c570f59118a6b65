/*
 * Moves the cursor through the observations, or in one case scrolls the list beneath it. A command
 * works out a new place from rows, an index, a station, a property or a time, and it ends up in
 * `session.list.current`, set here or by a shared cursor function. It then normally returns
 * `followed`, which has the new observation selected and brought into view, while a cancelled
 * prompt returns an empty result and changes nothing. The walks by time and by opposition compare
 * neighbours in the array, so they need the observations in ascending order of time.
 */
#include "ui/commands/cursor_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/fitting/residuals.h"
#include "lib/time/time_parse.h"
#include "obs/formats/line_columns.h"
#include "obs/observation_range.h"
#include "ui/terminal/drawing.h"
#include "ui/widgets/prompt_box.h"

namespace zelvanor {
namespace {

// A command that moved the cursor and returned a plain result would leave the former selection
// standing, and the cursor might be out of view.
CommandResult followed(std::string message = {}) {
    return {.message = std::move(message), .follow_cursor = true};
}

// Counts rows as displayed, so with the list sorted by station one row can be a long way in the
// array. Callers may pass more rows than there are, as `go_to_first_row` does with the full count,
// and rely on the called function to stop at the ends.
CommandResult move_by_rows(Session& session, int rows) {
    move_cursor_by_rows(session, rows);
    return followed();
}

// `index` is a place in the observations, not a row of the list. It isn't checked here, so the
// caller has to pass a valid one.
CommandResult move_to(Session& session, int index) {
    session.list.current = index;
    return followed();
}

CommandResult move_within_station(Session& session, int step) {
    move_cursor_to_station(session, step, session.current_observation().mpc_code);
    return followed();
}

CommandResult move_to_excluded(Session& session, int step) {
    move_cursor_cyclically(session, step, [](const ObservationRecord& obs) { return !obs.is_included; });
    return followed();
}

// Reads the observation after `index` too, so `index` must be below the last one. Both callers see
// to that in their loop conditions.
bool ends_opposition(const Session& session, int index) {
    return is_last_obs_of_opposition(session.observations[index], session.observations[index + 1]);
}

/// In the unit in which the residuals are shown.
double residual_size(const Session& session, int index) {
    // Taken over a single observation, the RMS is simply the size of that observation's own
    // residual.
    const std::span<const ObservationRecord> alone(&session.observations[index], 1);
    return (session.display.residual_format & kResidualInSigmas) != 0 ? weighted_rms_of_residuals(alone)
                                                                      : rms_of_residuals(alone);
}

/// The codes in a grid that is about as many items wide as high, as far as the screen allows.
std::string station_grid_text(std::span<const StationColor> stations) {
    constexpr int kMargin = 3;
    const int count = static_cast<int>(stations.size());
    int per_row = 1;
    // Widens the grid until it is square enough or the next column would not fit. On a wide screen
    // 10 stations give 4 per row, since 3 * 3 is below 10 and 4 * 4 is not: rows of 4, 4 and 2.
    while (per_row * per_row < count && (per_row + 1) * kGridItemColumns < screen_columns() - kMargin)
        ++per_row;
    std::string text;
    // The line ends after a full row and also after the last code, so that "Cancel" always starts
    // a line of its own, even below a short row.
    for (int i = 0; i < count; ++i)
        text += stations[i].code + ((i + 1) % per_row == 0 || i + 1 == count ? '\n' : ' ');
    return text + "Cancel";
}

/// When no observation qualifies, the cursor ends one place further on.
template <typename Predicate>
void search_forward(Session& session, Predicate qualifies) {
    // If the search fails, the cursor stays on an observation that itself qualifies and otherwise
    // steps on by one. The remainder wraps it round: from index 9 of 10 it goes to 0.
    if (!move_cursor_cyclically(session, 1, qualifies) && !qualifies(session.current_observation()))
        session.list.current = (session.list.current + 1) % session.observation_count();
}

/// Moves the cursor from where it is to the first observation at or beyond a time, forward (`step` 1) or
/// backward (-1), or to that end of the array.
void move_until_time(Session& session, int step, double jd) {
    const int end = step > 0 ? session.observation_count() - 1 : 0;
    // Multiplying by `step` lets one comparison serve both directions. Going back from day 101.5
    // to day 100, (100 - 101.5) * -1 is 1.5, so the walk goes on. The test against `end` keeps the
    // index inside the array.
    while (session.list.current != end && (jd - session.current_observation().jd) * step > 0)
        session.list.current += step;
}

}  // namespace

CommandResult go_to_next_row(Session& session) {
    return move_by_rows(session, 1);
}

CommandResult go_to_previous_row(Session& session) {
    return move_by_rows(session, -1);
}

CommandResult go_to_next_page(Session& session) {
    return move_by_rows(session, session.list.page_height);
}

CommandResult go_to_previous_page(Session& session) {
    return move_by_rows(session, -session.list.page_height);
}

CommandResult go_to_first_row(Session& session) {
    return move_by_rows(session, -session.observation_count());
}

CommandResult go_to_last_row(Session& session) {
    return move_by_rows(session, session.observation_count());
}

CommandResult scroll_to_tenth(Session& session) {
    // Multiplied before the division, as integer division would otherwise lose the fraction. With
    // 50 observations Alt-5 gives 49 * 5 / 10 = 24, and Alt-9 gives 44.
    session.list.first_shown = (session.observation_count() - 1) * alt_digit_of_key(session.trigger.key) / 10;
    return {};
}

CommandResult go_to_next_of_station(Session& session) {
    return move_within_station(session, 1);
}

CommandResult go_to_previous_of_station(Session& session) {
    return move_within_station(session, -1);
}

CommandResult go_to_next_excluded(Session& session) {
    return move_to_excluded(session, 1);
}

CommandResult go_to_previous_excluded(Session& session) {
    return move_to_excluded(session, -1);
}

CommandResult go_to_first_included(Session& session) {
    return move_to(session, get_included_range(session.observations).first);
}

CommandResult go_to_last_included(Session& session) {
    return move_to(session, get_included_range_unbounded(session.observations).last);
}

CommandResult go_to_opposition_start(Session& session) {
    // Starts one place back so that pressing the key again gets further. With oppositions at 0 to
    // 11 and 12 to 30, the cursor goes from 20 to 12, and from 12 by way of 11 to 0.
    int index = std::max(session.list.current - 1, 0);
    while (index > 0 && !ends_opposition(session, index - 1))
        --index;
    return move_to(session, index);
}

CommandResult go_to_opposition_end(Session& session) {
    const int last = session.observation_count() - 1;
    // The mirror image of the above: from 5 to 11, then by way of 12 to 30. `last` is tested
    // before `ends_opposition`, which would read beyond the array there.
    int index = std::min(session.list.current + 1, last);
    while (index < last && !ends_opposition(session, index))
        ++index;
    return move_to(session, index);
}

CommandResult go_to_worst_observation(Session& session) {
    // Has to be worked out before the loop, which moves `current`. With residuals of 0.4, 2.1 and
    // 1.3, the first 'w' finds 2.1; the second takes that as its ceiling and finds 1.3.
    const double ceiling =
        session.trigger.previous_key == 'w' ? residual_size(session, session.list.current) : INFINITY;
    double worst = 0;
    for (int i = 0; i < session.observation_count(); ++i) {
        const double size = residual_size(session, i);  // 0 for an excluded observation
        // As `worst` starts at 0 and the comparison is strict, an excluded observation is never
        // chosen, and of equal sizes the first one is.
        if (size > worst && size < ceiling) {
            worst = size;
            session.list.current = i;
        }
    }
    return followed("Worst observation found");
}

CommandResult go_to_picked_station(Session& session) {
    constexpr size_t kMostStations = 500;
    const auto stations =
        std::span(session.station_colors).first(std::min(session.station_colors.size(), kMostStations));
    const int count = static_cast<int>(stations.size());
    const std::optional<int> item =
        clicked_line(run_prompt_box(station_grid_text(stations), {.prompt_grid_items = count}));
    // The items are numbered from 0, so "Cancel", which follows the last code, has a number of at
    // least `count`.
    if (!item || *item >= count)
        return {};
    move_cursor_to_station(session, 1, stations[*item].code);
    return followed();
}

CommandResult search_observations(Session& session) {
    const std::string answer = ask_text("MPC code for which to search: ").value_or("");
    if (answer.empty())
        return {};
    // The length decides first: any answer as long as a station code is searched for as a code,
    // and only other lengths can mean radar or a time.
    if (answer.size() == kStationCodeLength) {
        search_forward(session,
                       [&answer](const ObservationRecord& obs) { return is_from_station(obs, answer); });
    } else if (answer == "r") {
        search_forward(session, is_radar);
    } else if (const ParsedTime time =
                   parse_time_text(session.current_observation().jd, answer, kFileDateFlags);
               time.ok() && time.jd != 0) {
        // Starting from the first observation makes the outcome independent of the cursor: it is
        // the earliest one at or after the time, or the last one if all are earlier.
        session.list.current = 0;
        move_until_time(session, 1, time.jd);
    }
    return followed();
}

CommandResult step_through_time(Session& session) {
    constexpr int kFirstColumn = 5;
    // By column, from the decade of "YYYY MM DD.DDDDD" to the thousandth of a day.
    constexpr double kStepDays[] = {3650, 365, 180, 90, 30, 0, 10, 1, 0.3, 0.1, 0.01, 0.001};
    // Column 8 is place 3, a step of 90 days, so a wheel value of -2 there aims 180 days back.
    // Place 5, the gap between month and day, has a step of 0 and leaves the cursor alone.
    const int place = session.trigger.pointer.column - kFirstColumn;
    if (place < 0 || place >= std::ssize(kStepDays))
        return {};
    const int wheel = session.trigger.wheel;
    // The time aimed at lies beyond the current observation, so a step that isn't 0 moves the
    // cursor by at least one observation, however long the gap, unless it is already at that end.
    move_until_time(session, wheel > 0 ? 1 : -1, session.current_observation().jd + wheel * kStepDays[place]);
    return followed("Stepped through observations");
}

}  // namespace zelvanor
