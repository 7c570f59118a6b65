/*
 * Slides a window along the observations, which must be in time order, and returns the stretch
 * with the highest merit. For each first observation the end moves on as far as the limits on time
 * and angle allow, and never back.
 */
#include "engine/initial/sub_arc.h"

#include <algorithm>

#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kCosineOfWidestArc = 0.7071065;
/// A longer path across the sky earns no more merit.
constexpr double kAmpleChord = 5 * kRadiansPerDegree;

double merit_of(std::span<const ObservationRecord> arc) {
    const ObservationRecord& first = arc.front();
    const ObservationRecord& last = arc.back();
    // Also catches a single observation, for which the `arc.size() - 2` below would wrap around.
    if (first.jd == last.jd)
        return -1;
    // Normal to the plane of the two end directions. Both ends have height 0, and so has anything
    // on the great circle through them, so the spread of heights measures curvature. Two
    // observations alone score 0.
    const Vec3 pole = vec3_cross(first.vect, last.vect);
    double chord = vec3_length(first.vect - last.vect);
    double highest = 0;
    double lowest = 0;
    for (const ObservationRecord& obs : arc.subspan(1, arc.size() - 2)) {
        const double height = vec3_dot(pole, obs.vect);
        highest = std::max(highest, height);
        lowest = std::min(lowest, height);
        if (chord < kAmpleChord)
            chord = std::max({chord, vec3_length(obs.vect - first.vect), vec3_length(obs.vect - last.vect)});
    }
    return (highest - lowest) * std::min(chord, kAmpleChord);
}

}  // namespace

std::span<ObservationRecord> best_sub_arc(std::span<ObservationRecord> observations, double longest_span) {
    std::span<ObservationRecord> best = observations.first(1);
    double best_merit = -1;
    size_t last = 0;
    for (size_t first = 0; first + 1 < observations.size(); ++first) {
        const auto is_in_reach = [&](const ObservationRecord& obs) {
            return obs.jd - observations[first].jd <= longest_span &&
                   vec3_dot(obs.vect, observations[first].vect) > kCosineOfWidestArc;
        };
        last = std::max(last, first);
        while (last + 1 < observations.size() && is_in_reach(observations[last + 1]))
            ++last;
        const auto candidate = observations.subspan(first, last - first + 1);
        const double merit = merit_of(candidate);
        // Ties keep the earlier stretch, and a merit of -1 never replaces the initial single
        // observation.
        if (merit > best_merit) {
            best_merit = merit;
            best = candidate;
        }
    }
    return best;
}

}  // namespace zelvanor
