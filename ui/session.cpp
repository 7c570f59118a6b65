/*
 * Keeps the observation list and its cursor in step with the session's data. The array stays in
 * time order, and sorting touches just a list of indices into it. Movement by rows turns the
 * cursor's index into a position, shifts that and turns it back. When the array has changed in
 * length, note_changed_observations has to run before such movement, or the indices no longer
 * match.
 */
#include "ui/session.h"

#include <algorithm>
#include <numeric>

#include "obs/observation_range.h"

namespace zelvanor {

int count_selected(const Session& session) {
    return static_cast<int>(
        std::count_if(session.observations.begin(), session.observations.end(), is_selected));
}

void refresh_herget_distances(Session& session) {
    const RealObsDistances distances = get_real_obs_distances(session.observations);
    session.r1 = distances.first;
    session.r2 = distances.last;
}

void note_changed_observations(Session& session) {
    session.station_colors = assign_station_colors(session.observations, session.display.n_residual_colors);
    order_observation_list(session);
}

void order_observation_list(Session& session) {
    std::vector<int>& indices = session.list.index_at_position;
    indices.resize(session.observations.size());
    // Ascending indices are the time order itself, and the stable sort leaves observations that
    // compare equal in that order.
    std::iota(indices.begin(), indices.end(), 0);
    if (session.display.order == ObservationOrder::kByTime)
        return;
    std::stable_sort(indices.begin(), indices.end(), [&session](int a, int b) {
        return compare_observations(session.observations[a], session.observations[b], session.display.order) <
               0;
    });
}

int position_in_list(const Session& session, int index) {
    const std::vector<int>& indices = session.list.index_at_position;
    // An index that is not listed gives the list's size, one past the last position.
    return static_cast<int>(std::find(indices.begin(), indices.end(), index) - indices.begin());
}

void move_cursor_to_position(Session& session, int position) {
    const std::vector<int>& indices = session.list.index_at_position;
    // The list must not be empty, or the upper bound would be -1. With 10 rows, position 13
    // becomes 9.
    session.list.current = indices[std::clamp(position, 0, static_cast<int>(indices.size()) - 1)];
}

void move_cursor_by_rows(Session& session, int rows) {
    move_cursor_to_position(session, position_in_list(session, session.list.current) + rows);
}

bool move_cursor_to_station(Session& session, int step, std::string_view code) {
    // Steps through the array, so in time, whatever order the rows are shown in.
    return move_cursor_cyclically(
        session, step, [code](const ObservationRecord& obs) { return is_from_station(obs, code); });
}

}  // namespace zelvanor
