// What is done with an object's observations after the last line has been read.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "obs/formats/satellite_offset.h"
#include "obs/observation.h"

namespace zelvanor {

/// Counts of what the user should hear about a load.
struct LoadProblems {
    int bad_lines = 0;
    int repaired_lines = 0;
    int duplicates = 0;
    std::array<int, kOffsetStatusCount> spacecraft_offsets{};  ///< by minus their SatelliteOffsetStatus
};

/// Marks deleted observations, sorts, merges duplicates, cuts the arc to the longest span allowed
/// and joins the radar delay and Doppler shift of one instant.
void tidy_loaded_observations(std::vector<ObservationRecord>& observations, LoadProblems& problems);

void report_load_problems(std::span<const ObservationRecord> observations, const LoadProblems& problems);

/// Excludes sorted observations that cannot have been made as reported (by day, below the horizon,
/// since replaced), and warns about those and about other oddities.
void check_loaded_observations(std::span<ObservationRecord> observations);

}  // namespace zelvanor
