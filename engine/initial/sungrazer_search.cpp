/*
 * Scans trial distances for the first observation, fits up to two parabolas at each, and keeps the
 * one whose perihelion direction is least unlike the Kreutz family's. Direct orbits score
 * infinity, which can never beat the best so far, so a scan with nothing else returns nothing.
 */
#include "engine/initial/sungrazer_search.h"

#include <cmath>

#include "engine/initial/line_of_sight.h"
#include "engine/initial/orbit_guesses.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

// Distances from the spacecraft, in AU; the steps are finer around that of the Sun.
constexpr double kNearest = 0.85;
constexpr double kFarthest = 1.15;
constexpr double kFineFrom = 0.95;
constexpr double kFineTo = 1.05;
constexpr double kFineStep = 0.001;
constexpr double kCoarseStep = 0.002;

double next_distance(double distance) {
    // Steps are 0.002 AU outside the fine zone and 0.001 AU inside it.
    return distance + (distance > kFineFrom && distance < kFineTo ? kFineStep : kCoarseStep);
}

/// Radians between the two perihelia, summed over both coordinates; infinite for a direct orbit.
double unlikeness_to_kreutz(const OrbitVector& orbit, double epoch) {
    const ElementsRecord elements = osculating_elements(state_of(orbit), epoch, kSolarGm);
    // Written as a negation so that an inclination that is not a number is rejected too.
    if (!(elements.incl > kHalfPi))
        return HUGE_VAL;
    const PerihelionDirection perihelion = perihelion_direction(elements);
    return std::fabs(perihelion.longitude - kKreutzLongitude) +
           std::fabs(perihelion.latitude - kKreutzLatitude);
}

}  // namespace

std::optional<OrbitVector> most_kreutz_like_parabola(std::span<ObservationRecord> arc) {
    std::optional<OrbitVector> best;
    double least_unlikeness = HUGE_VAL;
    // Copies, so that the trial distances do not end up in the caller's observations.
    ObservationRecord ends[] = {arc.front(), arc.back()};
    for (double distance = kNearest; distance < kFarthest; distance = next_distance(distance)) {
        for (const int solution : {0, 1}) {
            OrbitVector orbit{};
            set_obs_distance(ends[0], distance);
            // A failed search drops only this solution; the other one and the remaining distances
            // are still tried.
            if (parabolic_orbit_search(ends, orbit, solution) != 0)
                continue;
            const double unlikeness = unlikeness_to_kreutz(orbit, ends[0].jd);
            if (unlikeness < least_unlikeness) {
                least_unlikeness = unlikeness;
                best = orbit;
            }
        }
    }
    return best;
}

}  // namespace zelvanor
