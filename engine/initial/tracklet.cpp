#include "engine/initial/tracklet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lib/support/constants.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr double kLongestCadence = 1;                    // days
constexpr double kShortestWindow = 30 / kMinutesPerDay;  // days
constexpr int kEarlier = -1;
constexpr int kLater = 1;

/// The word "trkID:..." among the observation's identifiers; empty when it has none. Identifiers typed in a
/// directive may be parted by tabs as well as blanks.
std::string_view tracklet_id(const ObservationRecord& obs) {
    const std::string_view from_id = slice(obs.ades_ids, obs.ades_ids.find("trkID"));
    return slice(from_id, 0, from_id.find_first_of(" \t"));
}

/// The same station's next observation in a direction, if it is less than `window` days away.
std::optional<int> neighbour(std::span<const ObservationRecord> observations, int index, int direction,
                             double window) {
    const ObservationRecord& from = observations[index];
    for (int i = index + direction; i >= 0 && i < std::ssize(observations); i += direction) {
        if (std::fabs(observations[i].jd - from.jd) >= window)
            break;
        if (same_station(observations[i], from))
            return i;
    }
    return std::nullopt;
}

/// Days between the station's exposures around this one; 0 for the first of a night.
double cadence_at(std::span<const ObservationRecord> observations, int index) {
    const std::optional<int> earlier = neighbour(observations, index, kEarlier, kLongestCadence);
    if (!earlier)
        return 0;
    const double gap_before = observations[index].jd - observations[*earlier].jd;
    const std::optional<int> later = neighbour(observations, index, kLater, gap_before);
    return later ? observations[*later].jd - observations[index].jd : gap_before;
}

void select_by_spacing(std::span<ObservationRecord> observations, int index) {
    const double window = std::max(2 * cadence_at(observations, index), kShortestWindow);
    for (const int direction : {kEarlier, kLater})
        for (std::optional<int> i = index; i; i = neighbour(observations, *i, direction, window))
            observations[*i].flags |= OBS_SELECTED;
}

}  // namespace

int select_tracklet(std::span<ObservationRecord> observations, int index) {
    if (index < 0 || index >= std::ssize(observations))
        return 0;
    const std::string_view id = tracklet_id(observations[index]);
    for (ObservationRecord& obs : observations) {
        obs.flags &= ~OBS_SELECTED;
        if (!id.empty() && tracklet_id(obs) == id)
            obs.flags |= OBS_SELECTED;
    }
    if (id.empty())
        select_by_spacing(observations, index);
    return static_cast<int>(
        std::count_if(observations.begin(), observations.end(),
                      [](const ObservationRecord& obs) { return obs.flags & OBS_SELECTED; }));
}

}  // namespace zelvanor
