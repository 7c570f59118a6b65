#pragma once
/// An orbit given as text: an epoch, a comma, then a state vector of six numbers or none, then items
/// separated by commas. For example "2020 Jan 1,a=2.7,e=0.1,i=10,Om=80,om=73,M=20".
///
///   a= q= e= i= Om= om= M= Tp=   elements, with angles in degrees and Tp a date
///   A1= A2= A3=                  non-gravitational parameters
///   H=                           absolute magnitude
///   eq, ep=YEAR, g               equatorial; the equinox; geocentric
///   km, m, s                     lengths in kilometres or metres; velocities per second
///   UTC, TDB                     the time scale of the epoch, where it is not TT

#include <optional>
#include <string_view>

#include "lib/orbits/state_vector.h"

namespace zelvanor {

struct GivenOrbit {
    double epoch = 0;  ///< JD, TT
    OrbitVector orbit{};
    int force_model = 0;  ///< the code that goes with the extra parameters of `orbit`
    double absolute_magnitude = 18;
};

/// Nothing when the text cannot be read or describes no orbit.
std::optional<GivenOrbit> parse_state_text(std::string_view text);

}  // namespace zelvanor
