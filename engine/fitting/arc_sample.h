#pragma once
/// A search tries hundreds of orbits, and a few dozen well spread observations judge each as well as
/// thousands do.

#include <span>
#include <vector>

#include "obs/observation.h"

namespace zelvanor {

/// In days; a longer gap between observations separates two nights.
inline constexpr double kNightLength = 0.4;

int count_nights(std::span<const ObservationRecord> observations);

/// Copies of about `wanted` observations, in order; all of them when there are no more. The first and the
/// last are among them, and isolated observations are preferred to those of a crowded night.
std::vector<ObservationRecord> thin_out(std::span<const ObservationRecord> observations, size_t wanted);

/// The same, of the included observations only.
std::vector<ObservationRecord> thin_out_included(std::span<const ObservationRecord> observations,
                                                 size_t wanted);

/// Sorts radar and never-included observations to the end, and returns the others, in time order.
std::span<ObservationRecord> sort_usable_first(std::span<ObservationRecord> observations);

/// Excludes the observations that the JPL ephemeris does not cover, and returns the rest. The series that
/// stand in for it misplace the Earth by up to a minute of arc, which would spoil a fit to the others. When
/// the rest is too little for an orbit of its own, nothing changes and all are returned.
std::span<ObservationRecord> keep_within_ephemeris(std::span<ObservationRecord> observations);

/// The observations from one JD to another.
std::span<ObservationRecord> observations_between(std::span<ObservationRecord> observations, double first_jd,
                                                  double last_jd);

/// Includes the observations from one JD to another, and no others.
void include_only_between(std::span<ObservationRecord> observations, double first_jd, double last_jd);

}  // namespace zelvanor
