#pragma once
/// The astrometry of a pseudo-MPEC.

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/mpec/redaction.h"

namespace zelvanor {

struct PageObservationLine {
    std::string text;  ///< 80 columns
    int number = 0;    ///< from 1; a second line has that of its first
    Redaction redaction = Redaction::kNone;
    bool had_80_columns = false;  ///< in the file, before `text` was fitted to them
};

using PageObservations = std::span<const PageObservationLine>;

/// The lines of the observation file without its comments. A second line, which repeats the time, is
/// redacted at least as much as its first.
std::vector<PageObservationLine> classify_observation_lines(std::span<const std::string> lines,
                                                            bool heliocentric);

/// Whether a line of exactly 80 columns names the NEO Confirmation Page as its reference, and was not
/// removed from it.
bool has_neocp_line(PageObservations lines);
bool has_redacted_line(PageObservations lines);

/// The codes that only fully redacted lines have; naming them anywhere would give those away.
std::set<std::string> hidden_stations(PageObservations lines);

std::string observations_section(PageObservations lines, std::string_view suffix);

}  // namespace zelvanor
