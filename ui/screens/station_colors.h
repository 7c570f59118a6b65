#pragma once
/// A colour for each station, such that stations which follow each other in time can be told apart.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

inline constexpr int kNoStationColor = -1;
/// As many as "command.txt" has pairs for.
inline constexpr int kMostStationColors = 10;

struct StationColor {
    std::string code;
    int color = kNoStationColor;
    int count = 0;  ///< of its observations
};
/// In order of code.
using StationColorTable = std::vector<StationColor>;

/// Colours from 0 to `max_n_colors` - 1; none when that is 0. The same observations always get the same ones.
StationColorTable assign_station_colors(std::span<const ObservationRecord> observations, int max_n_colors);

/// `kNoStationColor` for a station that the table lacks.
int station_color(const StationColorTable& table, std::string_view code);

/// The colour pair in which a station's code is drawn.
int station_color_pair(const StationColorTable& table, std::string_view code);

/// The codes for a legend of `rows` rows, in their own order: first of all the stations of the observations
/// on the screen, then those with the most observations.
std::vector<std::string> stations_for_legend(StationColorTable table,
                                             std::span<const std::string_view> codes_shown, int rows);

}  // namespace zelvanor
