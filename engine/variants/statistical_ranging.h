#pragma once
/// Statistical ranging: where an arc is too short for least squares to settle the distance, orbits are
/// sampled over all the distances it allows (after Virtanen, Muinonen and Bowell 2001, Icarus 154, 412).
/// Orbits are at the time of the first included observation.

#include <span>
#include <vector>

#include "engine/variants/random_deviates.h"
#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

struct SrOrbit {
    double range_fraction = 0;   ///< 0 to 1: where in `allowed_ranges` the first observation lies
    double second_fraction = 0;  ///< -1 to 1: where in its reachable stretch the last one lies
    OrbitVector orbit{};
    double score = 0;  ///< of `score_candidate_orbit`
};

enum RangingStatus : int {
    kRangingTooFewObservations = -1,
    kRangingOutOfReach = -2,  ///< the orbit is made, but is faster than a parabola
    kRangingTransferFailed = -3,
    kRangingResidualsFailed = -4,
};

/// The orbit with the first included observation at `r` AU and the last at `second_fraction` of the stretch
/// within parabolic reach, adjusted to the observations in between. Returns 0, a `RangingStatus`, or the
/// failure of `linearize_orbit`.
int sr_orbit_from_range(OrbitVector& orbit, std::span<ObservationRecord> observations, double r,
                        double second_fraction);

/// Fills the fractions and the orbit of the candidate with this number in a Halton sequence (-1 for the
/// corner of the sampled region). Number 0 begins a set and computes `allowed_ranges`. Returns as above.
int sr_candidate_orbit(SrOrbit& candidate, std::span<ObservationRecord> observations, int number);

/// Tries `count` candidates from `first_number` on, or as many as `time_limit` seconds of processor time
/// allow, and returns the successful ones, best first. `write_set` sends their elements to "sr_elems.txt";
/// such a set is one that the user has asked for, and a key cuts a long one short.
std::vector<SrOrbit> build_sr_orbit_set(std::span<ObservationRecord> observations, int first_number,
                                        int count, double time_limit, bool write_set);

/// Picks the candidates to crossbreed, apart from `random_stream`, whose sequence it must not disturb.
inline RandomStream crossbreeding_stream;

/// Looks for better orbits on the line through two candidates picked at random, and lets them replace
/// those two. Does nothing with fewer than two candidates.
void crossbreed_sr_orbits(std::span<SrOrbit> candidates, std::span<ObservationRecord> observations);

/// 1 when `a` scores worse than `b`, else -1.
int compare_sr_orbit_scores(const SrOrbit& a, const SrOrbit& b);

}  // namespace zelvanor
