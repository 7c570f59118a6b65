// Sorting observations and merging those that were reported twice.
#pragma once

#include <span>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

enum class ObservationOrder : int {
    kByTime = 0,
    kByStation = 1,    ///< by observatory code, then by time
    kUsableFirst = 2,  ///< radar last and, before it, the never-included; then by time
};

/// Three-way comparison. Equal times are ordered by station, note 1, reference and position.
int compare_observations(const ObservationRecord& a, const ObservationRecord& b,
                         ObservationOrder order = ObservationOrder::kByTime);

/// A stable sort with `compare_observations`.
void sort_observations(std::span<ObservationRecord> observations,
                       ObservationOrder order = ObservationOrder::kByTime);

/// True for two observations of one station less than three seconds apart.
bool is_same_exposure(const ObservationRecord& a, const ObservationRecord& b);

/// True when neither right ascension nor declination spreads over more than two arcseconds. Radar and
/// deleted observations do not count.
bool positions_coincide(std::span<const ObservationRecord> observations);

/// Fills the blank fields of `a` (reference, magnitude, band, catalogue, notes) from `b`.
void merge_duplicate_obs(ObservationRecord& a, const ObservationRecord& b);

/// Sorts by time, merges duplicates, and excludes the members of one exposure whose positions
/// disagree by more than two arcseconds. Returns the new count.
int sort_and_merge_observations(std::vector<ObservationRecord>& observations);

}  // namespace zelvanor
