// What the second line of a pair adds to the record that was parsed from the first.
#pragma once

#include <string_view>

#include "obs/formats/satellite_offset.h"
#include "obs/observation.h"

namespace zelvanor {

/// Moves the observer from the offset centre to the spacecraft, whose velocity about that centre
/// (AU/day, ecliptic J2000) is zero when unknown. A faulty offset excludes and labels the record.
SatelliteOffsetStatus attach_spacecraft_line(ObservationRecord& obs, std::string_view second_line,
                                             const Vec3& velocity);

/// Places the observer at the line's site and gives the record that site's own station code. False
/// when the site is not on the Earth's surface or all roving codes are taken.
bool attach_roving_line(ObservationRecord& obs, std::string_view second_line);

void attach_radar_lines(ObservationRecord& obs, std::string_view first_line, std::string_view second_line);

}  // namespace zelvanor
