// Spacecraft, roving and radar observations take two lines, which may come in either order.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "obs/formats/rwo.h"
#include "obs/loading/directives.h"

namespace zelvanor {

/// A line of the object being loaded, with all that came with it.
struct ObservationLine {
    std::string text;                 ///< 80 columns, with the designation translated
    std::string written_designation;  ///< columns 1-12 before that
    PendingValues stated;             ///< what the directives before it said
    std::optional<RwoWeights> rwo_weights;
    int repairs = 0;  ///< LineRepairBits
};

struct LinePair {
    ObservationLine first;  ///< note 2 in upper case; holds what was stated for both lines
    std::string second;
};

/// The lines that wait for their partners, by the columns that partners share.
using UnpairedLines = std::multimap<std::string, ObservationLine>;

bool is_line_of_a_pair(std::string_view line);

/// The pair, when the line's partner was waiting; otherwise the line waits.
std::optional<LinePair> match_second_line(ObservationLine line, UnpairedLines& unpaired);

/// Lines of pairs whose time cannot be read, by the columns that partners share.
using UndatedLines = std::multiset<std::string>;

/// True when the partner of this line, whose time could not be read either, has come: the two lines are one
/// observation. Otherwise the line waits.
bool pairs_with_undated_line(std::string_view line, UndatedLines& undated);

/// Tells the user how many lines of each kind found no partner, if any, and logs them.
void report_unpaired_lines(const UnpairedLines& unpaired);

}  // namespace zelvanor
