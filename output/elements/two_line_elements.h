#pragma once
/// An Earth satellite's orbit as a two-line element set. The osculating elements stand in for the mean
/// ones, which puts a low satellite some tens of kilometres off at the epoch.

#include <optional>
#include <string>
#include <string_view>

#include "lib/orbits/elements.h"
#include "output/elements/tle_text.h"

namespace zelvanor {

/// For a geocentric state in ecliptic J2000 at a JD in TT. The record is referred to the equator of date
/// and to UTC, as the format requires. Nothing for an eccentricity of 0.9999 or more.
std::optional<TleRecord> state_to_tle_record(const StateVector& state, double jd_tt);

/// The same for complete geocentric elements referred to the J2000 equator.
std::optional<TleRecord> elems_to_tle_record(const ElementsRecord& elements);

/// The text of `state_to_tle_record` (see `write_tle`). Also nothing above 50 revolutions a day.
std::optional<std::string> state_to_tle_text(const StateVector& state, double jd_tt,
                                             std::string_view catalogue_number = "",
                                             std::string_view intl_designator = "");

}  // namespace zelvanor
