#pragma once
/// A file that lists the times of an ephemeris, one a line in any form that `parse_time_text` reads.
/// Lines that start with '#', and others that hold no time, are passed over. These lines are options:
///
///   OPTION A, OPTION D   sort all the times ascending or descending
///   OPTION T             the times that follow are TT, not UTC
///   OPTION C n           the times that follow start in column n

#include <optional>
#include <string_view>
#include <vector>

namespace zelvanor {

/// The times as JDs in UTC; nothing when the file cannot be opened.
std::optional<std::vector<double>> read_times_file(std::string_view path);

}  // namespace zelvanor
