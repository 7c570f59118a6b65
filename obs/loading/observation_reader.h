// Reading all observations of one object from a file.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

/// Reads from the file's current position until its end, or until `n_lines` observations (the
/// count of the object scan) of the object with this 12-column packed designation are taken.
///
/// The result is weighted, sorted by time and free of duplicates, with the saved exclusions
/// applied; it may be empty. Problems are shown to the user and never end the load. Also decides
/// `object_nature`. What the previous orbit left in higher layers is for the caller to reset.
std::vector<ObservationRecord> read_object_observations(std::FILE* file, std::string_view packed_designation,
                                                        int n_lines);

/// Empties the array and forgets the header lines and roving observers of its file. Call it before
/// the next load, not after: station lookups for the loaded object need those tables.
void free_observations(std::vector<ObservationRecord>& observations);

/// Forgets whether private observations are dropped, which is decided once in a run, at the first one.
void release_private_obs_decision();

}  // namespace zelvanor
