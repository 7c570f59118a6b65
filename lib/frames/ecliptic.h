/*
 * Turns vectors between two fixed frames that share the x axis. Each state overload sends position
 * and velocity through the vector overload of the same name.
 */
#pragma once
/// The fixed rotation between the J2000 equator and the J2000 ecliptic, our working frame.

#include "lib/frames/vector3.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// Of the J2000 obliquity, 84381.448 arcseconds.
inline constexpr double kCosObliquityJ2000 = 0.9174820620691818;
inline constexpr double kSinObliquityJ2000 = 0.3977771559319137;

[[nodiscard]] inline Vec3 equatorial_to_ecliptic_j2000(const Vec3& v) {
    return {v.x, v.y * kCosObliquityJ2000 + v.z * kSinObliquityJ2000,
            v.z * kCosObliquityJ2000 - v.y * kSinObliquityJ2000};
}

// The transpose of the turn above: only the signs of the sine terms differ, and the two undo each
// other to rounding.
[[nodiscard]] inline Vec3 ecliptic_to_equatorial_j2000(const Vec3& v) {
    return {v.x, v.y * kCosObliquityJ2000 - v.z * kSinObliquityJ2000,
            v.z * kCosObliquityJ2000 + v.y * kSinObliquityJ2000};
}

// The velocity needs no extra term, because the two frames do not rotate against each other.
[[nodiscard]] inline StateVector equatorial_to_ecliptic_j2000(const StateVector& state) {
    return {equatorial_to_ecliptic_j2000(state.position), equatorial_to_ecliptic_j2000(state.velocity)};
}

[[nodiscard]] inline StateVector ecliptic_to_equatorial_j2000(const StateVector& state) {
    return {ecliptic_to_equatorial_j2000(state.position), ecliptic_to_equatorial_j2000(state.velocity)};
}

}  // namespace zelvanor
