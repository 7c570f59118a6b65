#pragma once
/// What an orbit vector means and which bodies act on it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lib/bodies/body_masses.h"
#include "lib/bodies/body_numbers.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// The low four bits of a code count the extra parameters, which follow the state in an `OrbitVector`.
/// A1, A2 and A3 are the radial, transverse and normal accelerations at 1 AU from the Sun, in AU/day^2.
enum ForceModel : unsigned {
    kGravityOnly = 0,
    kRadiationPressure = 0x11,  ///< radiation pressure as a fraction of solar gravity; also feeds drag
    kInverseSquareA1A2 = 0x12,
    kInverseSquareA1A2A3 = 0x13,
    kCometA1A2 = 2,
    kCometA1A2A3 = 3,
    kCometA1A2A3Delay = 4,  ///< the fourth is DT, the days by which the activity lags
    kYarkovskyA2 = 0x111,   ///< A2 alone, scaled by 1/r^2
    kImpulse = 0x204,       ///< a change of velocity (m/s, ecliptic J2000), then its JD
};

/// In the order in which they are offered to the user.
inline constexpr std::array<ForceModel, 9> kForceModels = {
    kGravityOnly,         kRadiationPressure, kInverseSquareA1A2,
    kInverseSquareA1A2A3, kCometA1A2,         kCometA1A2A3,
    kCometA1A2A3Delay,    kYarkovskyA2,       kImpulse};

inline constexpr unsigned kExtraParamCountBits = 0xf;
inline constexpr unsigned kInverseSquareBit = 0x10;

/// Acceleration by sunlight at 1 AU of an object with an area-to-mass ratio of 1 m^2/kg, in AU/day^2.
inline constexpr double kRadiationAccelerationAt1Au = 2.2653718271345893e-7;

/// Bit n stands for body n, from Mercury (1) to Iapetus (19). With the Earth on and the Moon off, the
/// Earth stands for both while they are far away.
using PerturberMask = std::uint32_t;

constexpr PerturberMask perturber_bit(int body) {
    return PerturberMask{1} << body;
}

inline constexpr PerturberMask kAutomaticPerturbers = 1;  ///< the integrator picks the nearby planet
inline constexpr PerturberMask kPlanetsAndMoon = 0x7fe;
inline constexpr PerturberMask kGalileanPerturbers = 0x7800;
inline constexpr PerturberMask kSaturnianPerturbers = 0xf8000;
inline constexpr PerturberMask kAsteroidPerturberBit = 0x100000;  ///< the one that the force model tests
inline constexpr PerturberMask kAsteroidPerturbers = 0x700000;    ///< switched together by the user

/// A planet's bit, with the Moon's for the Earth; none for the Sun.
constexpr PerturberMask planet_with_moon(int planet) {
    if (planet == kSun)
        return 0;
    return perturber_bit(planet) | (planet == kEarth ? perturber_bit(kMoon) : 0);
}

/// The satellites that count as part of Jupiter or Saturn from afar; none for other bodies.
constexpr PerturberMask satellite_perturbers(int planet) {
    return planet == kJupiter ? kGalileanPerturbers : planet == kSaturn ? kSaturnianPerturbers : 0;
}

// These three belong together, and the undo stack saves them together.
inline unsigned force_model = kGravityOnly;
inline int n_orbit_params = kStateParams;  ///< how many values of an `OrbitVector` are in use
inline PerturberMask perturber_mask = 0;

/// The setting PERTURBERS: added to `perturber_mask` at every integration step.
inline PerturberMask base_perturber_mask = 0;

/// Sets `force_model` and the `n_orbit_params` that goes with it (at most `kMaxOrbitParams`).
void set_force_model(unsigned code);

/// Whether the non-gravitational acceleration scales as 1/r^2 instead of by the comet law.
inline bool is_inverse_square_force_model() {
    return (force_model & kInverseSquareBit) != 0;
}

/// As a centre of elements: whichever body suits the orbit.
inline constexpr int kAutomaticCenter = -2;

/// The central body chosen for the elements.
inline int element_center = kAutomaticCenter;
/// The choice that the first orbit of an object seen from the Dawn spacecraft replaced with Ceres. The next
/// object gets it back.
inline std::optional<int> element_center_before_ceres;

inline constexpr int kNoBody = -1;

/// An object that is itself one of the perturbers must not attract itself.
struct SelfExclusion {
    PerturberMask excluded_bodies = 0;  ///< never act, whatever `perturber_mask` says
    double self_mass_ratio = 0;         ///< of a planet to the Sun; 0 for any other object
};
inline SelfExclusion self_exclusion;

/// The permanent number of the loaded object, or 0. The asteroid with this number does not perturb.
inline int current_object_number = 0;

/// Makes `self_exclusion` from the setting EXCLUDED and a 12-character packed designation. Returns the
/// number of the body that the object is, or `kNoBody`.
int set_self_exclusion(std::string_view packed_designation);

inline constexpr double kMaxReasonableDistance = 63241.077084266275;  ///< AU: a light year
inline constexpr double kMaxReasonableSpeed = 8.65723163371201565;    ///< AU/day: c / 20

enum UnreasonableOrbitFlags : int {
    kPositionNotFinite = 1,  ///< shifted left by the axis
    kVelocityNotFinite = 8,  ///< shifted left by the axis
    kTooFarFromSun = 256,
    kTooFast = 512,
    kAtSunCenter = 1024,
    kMotionless = 2048,
};

/// The user's switch that turns the following check off.
inline bool all_orbits_reasonable = false;

/// Why a state cannot be a real orbit, as `UnreasonableOrbitFlags`; 0 for a sound one, and for any state
/// while `all_orbits_reasonable` is on.
int unreasonable_orbit_flags(const StateVector& state);

}  // namespace zelvanor
