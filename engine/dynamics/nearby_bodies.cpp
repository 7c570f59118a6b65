/*
 * Decides which planet an object is near, and from that which perturbers to switch on and which
 * body its state should refer to. The search compares the squared distance from the Sun with fixed
 * shells first, and computes a planet's position only when a shell fits. `set_perturber_flags` and
 * `update_perturber_flags` turn the answer into the shared `perturber_mask` and
 * `encountered_planets`; `dominant_body` uses the same search to pick its candidates. Positions
 * passed in are heliocentric.
 */
#include "engine/dynamics/nearby_bodies.h"

#include <cmath>

#include "lib/bodies/planet_cache.h"
#include "lib/bodies/planet_series.h"
#include "lib/support/constants.h"
#include "obs/stations/observer_position.h"

namespace zelvanor {
namespace {

/// A cube around a planet, and the shell around the Sun that the cube can reach.
struct Neighbourhood {
    int planet;
    double min_r_squared;  ///< AU^2
    double max_r_squared;
    double half_width;  ///< AU

    // Takes the squared distance to spare a square root. The Earth's limits, 0.5929 and 1.5129,
    // are the squares of 0.77 and 1.23 AU.
    bool shell_holds(double r_squared) const {
        return r_squared > min_r_squared && r_squared < max_r_squared;
    }

    bool cube_holds(double centuries, const Vec3& position) const {
        const Vec3 offset = position - planet_low_precision(planet, centuries);
        return std::fabs(offset.x) <= half_width && std::fabs(offset.y) <= half_width &&
               std::fabs(offset.z) <= half_width;
    }
};

/// Where two shells overlap, the earlier row has the say.
constexpr Neighbourhood kNeighbourhoods[] = {{kMercury, 0.043056046650240085, 0.32114701989272254, 0.1},
                                             {kEarth, 0.5929, 1.5129, 0.2},
                                             {kVenus, 0.32311573442929004, 0.7712901811704385, 0.15},
                                             {kMars, 1.6418154357155714, 3.11872477719814567, 0.1},
                                             {kJupiter, 8.711697165704066, 55.579523794986414, 2},
                                             {kSaturn, 49.28927704932741, 145.28706474887056, 2},
                                             {kUranus, 233.6635080351359477, 533.4470142274896034, 3},
                                             {kNeptune, 718.818744618502, 1110.6977073491446, 3}};

// Kept out of the table because its shell overlaps Neptune's between 821.3 and 1110.7 AU^2, where
// Neptune's row would hide it.
constexpr Neighbourhood kPlutoNeighbourhood = {kPluto, 821.3004916772765, 2530.5963350700827, 1};

/// Equal for the Sun and a planet at about the edge of the planet's sphere of influence.
double dominance(const CenteredState& candidate) {
    // Mass over distance to the power 5/2. A body of 0.001 solar masses at 5.2 AU from the Sun
    // balances it at 5.2 * 0.001^0.4, about 0.33 AU.
    const double distance = vec3_length(candidate.state.position);
    return kMassRatios[candidate.body] / (distance * distance * std::sqrt(distance));
}

/// The first neighbourhood whose shell holds the distance, which is the only one that is tried besides
/// Pluto's; null for none.
const Neighbourhood* shell_at(double r_squared) {
    // At 0.7 AU^2 the shells of both the Earth and Venus fit; the Earth comes first, so the cube
    // of Venus is not tried.
    for (const Neighbourhood& candidate : kNeighbourhoods)
        if (candidate.shell_holds(r_squared))
            return &candidate;
    return nullptr;
}

/// Whether the screen might find a planet that `encountered_planets` lacks.
bool might_meet_another_planet(double r_squared) {
    // Looks at shells alone, so it needs no planet position. It may say yes for a planet that is
    // far off along its orbit, but not no for one that the full test would find.
    const Neighbourhood* shell = shell_at(r_squared);
    const PerturberMask possible = (shell ? planet_with_moon(shell->planet) : 0) |
                                   (kPlutoNeighbourhood.shell_holds(r_squared) ? perturber_bit(kPluto) : 0);
    return (possible & ~encountered_planets) != 0;
}

// `force_model_acceleration` leaves out the asteroids unless this bit is set.
PerturberMask ceres_center_bit() {
    return element_center == kCeresCenter ? kAsteroidPerturberBit : 0;
}

}  // namespace

int nearby_planet_test(double centuries, const Vec3& position) {
    const double r_squared = vec3_dot(position, position);
    if (const Neighbourhood* shell = shell_at(r_squared); shell && shell->cube_holds(centuries, position))
        return shell->planet;
    const Neighbourhood& pluto = kPlutoNeighbourhood;
    return pluto.shell_holds(r_squared) && pluto.cube_holds(centuries, position) ? kPluto : kSun;
}

int set_perturber_flags(const Vec3& position, double jd) {
    const int planet = nearby_planet_test(centuries_since_j2000(jd), position);
    const PerturberMask nearby = planet_with_moon(planet) | ceres_center_bit();
    encountered_planets |= nearby;
    // The mask is replaced here, not extended, so that a planet drops out once the object has left
    // it. The automatic bit has to be put back, or the next call would no longer choose by itself.
    if (perturber_mask & kAutomaticPerturbers)
        perturber_mask = kAutomaticPerturbers | nearby;
    perturber_mask |= base_perturber_mask;
    return planet;
}

void update_perturber_flags(const Vec3& position, double jd) {
    // When the mask is not automatic and the shells offer only planets already met, the full test
    // could add nothing, so the planet's position is not computed.
    if ((perturber_mask & kAutomaticPerturbers) || might_meet_another_planet(vec3_dot(position, position))) {
        set_perturber_flags(position, jd);
        return;
    }
    encountered_planets |= ceres_center_bit();
    perturber_mask |= base_perturber_mask;
}

OrbitVector state_relative_to_ref_planet(double jd, const OrbitVector& orbit, int ref_planet) {
    OrbitVector relative = orbit;
    set_state(relative, state_of(orbit) - get_body_position_velocity(jd, ref_planet));
    return relative;
}

StateVector state_relative_to_body(double jd, const StateVector& state, int body) {
    return state - StateVector{observer_position_at_jd(jd, body, 0, 0, 0),
                               observer_velocity_at_jd(jd, body, 0, 0, 0)};
}

CenteredState dominant_body(double jd, const StateVector& state) {
    const PerturberMask candidates =
        planet_with_moon(nearby_planet_test(centuries_since_j2000(jd), state.position));
    CenteredState best{kSun, state};
    for (int body = kMercury; body <= kMoon; ++body)
        if (candidates & perturber_bit(body)) {
            const CenteredState candidate{body, state - get_body_position_velocity(jd, body)};
            // A tie keeps the earlier body, the Sun first of all. Between the Earth and the Moon
            // the same measure decides: with a mass ratio of 1/81.3, the Moon wins within about
            // 0.17 of the object's distance from the Earth.
            if (dominance(candidate) > dominance(best))
                best = candidate;
        }
    return best;
}

CenteredState about_element_center(double jd, const StateVector& state) {
    // A centre above kAutomaticCenter is taken as it is, even where another body dominates.
    if (element_center <= kAutomaticCenter)
        return dominant_body(jd, state);
    return {element_center, state_relative_to_body(jd, state, element_center)};
}

}  // namespace zelvanor
