#pragma once
/// Heliocentric states from stored orbital elements.

#include <optional>
#include <string_view>

#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// The heliocentric two-body state, ecliptic J2000, at `jd` (TT). Only `q`, `ecc`, the three
/// angles, `perih_time` and `central_obj` are read. Elements about the Earth are taken to be
/// equatorial J2000, all others ecliptic J2000.
StateVector state_from_elements(const ElementsRecord& elements, double jd);

/// `state_from_elements` for the element set nearest in time to `jd` in "eph_<name>.txt", a
/// stored-orbit table in the configuration directory whose lines are in order of their epochs.
/// Gives nothing, and tells the user once, when the table is missing or has no usable line.
std::optional<StateVector> state_from_eph_file(std::string_view name, double jd);

/// Forgets the problem told last, so that it is told again.
void release_element_table_report();

}  // namespace zelvanor
