#pragma once
/// What the last redraw of the main display left where. From the top: the menu, the perturber toggles, the
/// details of the selection, the elements, the column heads, the observations and the station legend.

#include <string>
#include <vector>

#include "ui/terminal/hot_spots.h"

namespace zelvanor {

/// The "key" of the spot over H and G, which has a hint and no command.
inline constexpr int kSizeHintSpot = -1;

struct MainScreen {
    HotSpotList spots;
    int info_line = 0;
    int clock_line = 0;  ///< 0 when no line has room for the clock
    int elements_line = 0;
    int list_line = 0;
    int list_rows = 0;
    int legend_line = 0;
    std::vector<std::string> legend_codes;  ///< of the legend's rows

    int elements_result = 0;    ///< of the last `write_elements`
    std::string epoch_text;     ///< as the elements give it
    std::string comments_text;  ///< as last written to "comments.txt"

    bool is_list_row(int line) const { return line >= list_line && line < list_line + list_rows; }
    bool is_legend_row(int line) const {
        return line >= legend_line && line < legend_line + static_cast<int>(legend_codes.size());
    }
};

}  // namespace zelvanor
