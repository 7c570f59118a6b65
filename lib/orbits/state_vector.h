#pragma once
/// Position and velocity, alone and with the extra parameters of a force model.

#include <array>

#include "lib/frames/vector3.h"

namespace zelvanor {

/// In AU and AU/day. Unless a function says otherwise: heliocentric, ecliptic J2000.
struct StateVector {
    Vec3 position;
    Vec3 velocity;

    friend constexpr StateVector operator+(const StateVector& a, const StateVector& b) {
        return {a.position + b.position, a.velocity + b.velocity};
    }
    friend constexpr StateVector operator-(const StateVector& a, const StateVector& b) {
        return {a.position - b.position, a.velocity - b.velocity};
    }
};

inline constexpr int kStateParams = 6;
inline constexpr int kMaxOrbitParams = 12;

/// The parameters of an orbit: position, velocity, then those of the force model. Unused ones are 0.
using OrbitVector = std::array<double, kMaxOrbitParams>;

constexpr Vec3 position_of(const OrbitVector& orbit) {
    return {orbit[0], orbit[1], orbit[2]};
}
constexpr Vec3 velocity_of(const OrbitVector& orbit) {
    return {orbit[3], orbit[4], orbit[5]};
}
constexpr StateVector state_of(const OrbitVector& orbit) {
    return {position_of(orbit), velocity_of(orbit)};
}

/// Replaces position and velocity, and keeps the extra parameters.
constexpr void set_state(OrbitVector& orbit, const StateVector& state) {
    for (int axis = 0; axis < 3; ++axis) {
        orbit[axis] = state.position[axis];
        orbit[3 + axis] = state.velocity[axis];
    }
}

constexpr OrbitVector make_orbit_vector(const StateVector& state) {
    OrbitVector orbit{};
    set_state(orbit, state);
    return orbit;
}

/// `orbit` plus `factor` times `direction`, in every parameter.
constexpr OrbitVector add_scaled(OrbitVector orbit, double factor, const OrbitVector& direction) {
    for (int i = 0; i < kMaxOrbitParams; ++i)
        orbit[i] += factor * direction[i];
    return orbit;
}

}  // namespace zelvanor
