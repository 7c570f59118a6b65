#pragma once
/// States in the extended precision that the integrators work in.

#include <algorithm>
#include <array>

#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// In AU and AU/day. Also serves for a state's derivative: velocity and acceleration.
struct ExtendedState {
    Vec3L position;
    Vec3L velocity;

    friend constexpr ExtendedState operator+(const ExtendedState& a, const ExtendedState& b) {
        return {a.position + b.position, a.velocity + b.velocity};
    }
    friend constexpr ExtendedState operator-(const ExtendedState& a, const ExtendedState& b) {
        return {a.position - b.position, a.velocity - b.velocity};
    }
};

constexpr ExtendedState to_extended(const StateVector& state) {
    return {to_extended(state.position), to_extended(state.velocity)};
}
constexpr StateVector to_double(const ExtendedState& state) {
    return {to_double(state.position), to_double(state.velocity)};
}

/// The values of an `OrbitVector` that follow the state. An integration does not change them.
using ExtraParams = std::array<double, kMaxOrbitParams - kStateParams>;

struct ExtendedOrbit {
    ExtendedState state;
    ExtraParams extra{};
};

constexpr ExtendedOrbit to_extended(const OrbitVector& orbit) {
    ExtendedOrbit result{to_extended(state_of(orbit))};
    std::copy(orbit.begin() + kStateParams, orbit.end(), result.extra.begin());
    return result;
}

constexpr OrbitVector to_double(const ExtendedOrbit& orbit) {
    OrbitVector result = make_orbit_vector(to_double(orbit.state));
    std::copy(orbit.extra.begin(), orbit.extra.end(), result.begin() + kStateParams);
    return result;
}

}  // namespace zelvanor
