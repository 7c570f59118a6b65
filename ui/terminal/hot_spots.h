#pragma once
/// The clickable regions of a screen, which it lists anew each time it is drawn.

#include <optional>
#include <vector>

namespace zelvanor {

struct HotSpot {
    int key = 0;  ///< what a click on it stands for
    int line = 0;
    int first_column = 0;
    int end_column = 0;  ///< exclusive
};
using HotSpotList = std::vector<HotSpot>;

inline void add_hotspot(HotSpotList& spots, int key, int line, int column, int length) {
    spots.push_back({key, line, column, column + length});
}

/// Where spots overlap, the one added last wins.
inline std::optional<HotSpot> find_hotspot(const HotSpotList& spots, int line, int column) {
    for (auto spot = spots.rbegin(); spot != spots.rend(); ++spot)
        if (spot->line == line && column >= spot->first_column && column < spot->end_column)
            return *spot;
    return std::nullopt;
}

}  // namespace zelvanor
