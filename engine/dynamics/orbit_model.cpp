/*
 * Sets the global force model and the exclusions that stop an object from attracting itself, and
 * checks states for impossible values. A designation is tried against the planets first, then
 * against Pluto's number and the satellites, since a planet takes its satellites out with it while
 * the others remove one body.
 */
#include "engine/dynamics/orbit_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Padded to the 12 characters of a packed designation, because `planet_named` compares the whole
// text.
constexpr std::array<std::string_view, 9> kPlanetDesignations = {
    "     Mercury", "     Venus  ", "     Earth  ", "     Mars   ", "     Jupiter",
    "     Saturn ", "     Uranus ", "     Neptune", "     Pluto  "};

/// Minor planet 134340.
constexpr std::string_view kPackedPluto = "D4340";

struct SatelliteDesignation {
    std::string_view packed;
    int body;
};
constexpr SatelliteDesignation kSatelliteDesignations[] = {
    {"E001S    ", kMoon},     {"J001S    ", kIo},     {"J002S    ", kEuropa}, {"J003S    ", kGanymede},
    {"J004S    ", kCallisto}, {"S003S    ", kTethys}, {"S004S    ", kDione},  {"S005S    ", kRhea},
    {"S006S    ", kTitan},    {"S008S    ", kIapetus}};

PerturberMask excluded_by_setting() {
    const auto mask = static_cast<PerturberMask>(std::strtoul(get_setting("EXCLUDED").c_str(), nullptr, 16));
    // All bits set counts as no exclusion, and so does a number too large for `strtoul`, which
    // then returns its maximum.
    return mask == ~PerturberMask{0} ? 0 : mask;
}

int planet_named(std::string_view designation) {
    for (int planet = kMercury; planet <= kPluto; ++planet)
        if (designation == kPlanetDesignations[planet - kMercury])
            return planet;
    return kNoBody;
}

int body_with_number(std::string_view designation) {
    if (contains(designation, kPackedPluto))
        return kPluto;
    for (const SatelliteDesignation& satellite : kSatelliteDesignations)
        if (designation.starts_with(satellite.packed))
            return satellite.body;
    return kNoBody;
}

}  // namespace

void set_force_model(unsigned code) {
    force_model = code;
    // The code 0x204 has 4 in its low bits and so gives four values beyond the state; the cap
    // keeps a larger count within an `OrbitVector`.
    n_orbit_params = std::min(kStateParams + static_cast<int>(code & kExtraParamCountBits), kMaxOrbitParams);
}

int set_self_exclusion(std::string_view packed_designation) {
    // The fresh value also clears the mass ratio left by the object before.
    self_exclusion = {.excluded_bodies = excluded_by_setting()};
    const int planet = planet_named(packed_designation);
    if (planet != kNoBody) {
        // For Jupiter this adds 0x20 and 0x7800, so the planet and its four satellites drop out
        // together.
        self_exclusion.excluded_bodies |= perturber_bit(planet) | satellite_perturbers(planet);
        self_exclusion.self_mass_ratio = body_mass_ratio(planet);
        debug_log("Excluded: %d (%x)\n", planet, self_exclusion.excluded_bodies);
        return planet;
    }
    const int body = body_with_number(packed_designation);
    if (body != kNoBody)
        self_exclusion.excluded_bodies |= perturber_bit(body);
    return body;
}

int unreasonable_orbit_flags(const StateVector& state) {
    if (all_orbits_reasonable)
        return 0;
    int flags = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A NaN in position z sets 1 << 2 = 4, and one in velocity y sets 8 << 1 = 16.
        flags |= std::isfinite(state.position[axis]) ? 0 : kPositionNotFinite << axis;
        flags |= std::isfinite(state.velocity[axis]) ? 0 : kVelocityNotFinite << axis;
    }
    const double distance_squared = vec3_dot(state.position, state.position);
    const double speed_squared = vec3_dot(state.velocity, state.velocity);
    // A NaN makes each comparison from here on false, so the bits set above are what reports it.
    flags |= distance_squared > square(kMaxReasonableDistance) ? kTooFarFromSun : 0;
    flags |= speed_squared > square(kMaxReasonableSpeed) ? kTooFast : 0;
    flags |= distance_squared == 0 ? kAtSunCenter : 0;
    flags |= speed_squared == 0 ? kMotionless : 0;
    return flags;
}

}  // namespace zelvanor
