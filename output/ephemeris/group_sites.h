#pragma once
/// A network of stations that shares one code: each step is computed for the best placed member.

#include <span>
#include <string_view>
#include <vector>

#include "lib/frames/vector3.h"
#include "obs/stations/station_record.h"
#include "output/ephemeris/step_schedule.h"

namespace zelvanor {

/// The stations that the setting GROUP_<code> lists. Those not on the Earth are reported and left out.
std::vector<StationRecord> read_group_sites(std::string_view code);

/// The first of `sites`, which is not empty, among those that have the object highest in a dark sky.
/// `object` is heliocentric, ecliptic J2000.
const StationRecord& best_group_site(std::span<const StationRecord> sites, const Vec3& object,
                                     const StepTime& time);

}  // namespace zelvanor
