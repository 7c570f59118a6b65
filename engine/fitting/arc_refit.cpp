/*
 * Refines an orbit in alternating stages: a search along the first error axis, a full
 * least-squares step, and the removal of outliers once the passes have settled. The residuals
 * stored in the observations drive each decision, so they must belong to `arc.orbit` whenever a
 * weighted RMS is read. Each full step leaves its error axes in the arc, and the next pass
 * searches along them. `perturber_mask` is global and is kept equal to the arc's own mask. Failure
 * travels upward as a false or failed result and ends as an infinite RMS.
 */
#include "engine/fitting/arc_refit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/full_improvement.h"
#include "engine/fitting/line_of_variations.h"
#include "engine/fitting/outliers.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/scoring.h"
#include "lib/support/log.h"

namespace zelvanor {
namespace {

constexpr int kMostSlides = 5;
constexpr int kMostPasses = 12;
constexpr int kMostSetbacks = 2;
constexpr int kMostTrimmings = 4;

// Weighted RMS values, in sigmas.
constexpr double kRmsNeedingNoSlide = 2;
constexpr double kRmsFarFromFit = 2000;
constexpr double kNegligibleGain = 0.1;

enum PassResult : int { kPassFailed = -1, kPassImproving = 0, kPassSettled = 1 };

struct PerturbersOfArc {
    double longer_than;  ///< days
    PerturberMask bodies;
};
constexpr PerturbersOfArc kPerturbersOfArcs[] = {
    {10, perturber_bit(kJupiter)},
    {40, perturber_bit(kSaturn)},
    {200, perturber_bit(kVenus) | perturber_bit(kEarth) | perturber_bit(kMars) | perturber_bit(kUranus)},
    {1825, perturber_bit(kMercury) | perturber_bit(kNeptune)},
};

void add_needed_perturbers(GrowingArc& arc, double arc_length) {
    // The rows add up: an arc of 50 days exceeds the first two limits and gets Jupiter and Saturn.
    // Bits are only set, so a body stays in the model even if trimming later shortens the arc.
    for (const PerturbersOfArc& row : kPerturbersOfArcs)
        if (arc_length > row.longer_than)
            arc.perturbers |= row.bodies;
    arc.perturbers |= encountered_planets & ~kAutomaticPerturbers;
    perturber_mask = arc.perturbers;
}

/// Most of a large miss lies along the line of variations, where a search reaches farther than a linear step.
void slide_toward_fit(GrowingArc& arc, std::span<ObservationRecord> included) {
    // Starting from infinity keeps the test for a negligible gain from ending the loop before the
    // first slide.
    double previous = HUGE_VAL;
    double rms = weighted_rms_of_residuals(included);
    for (int slide = 0; slide < kMostSlides && !arc.error_axes.empty(); ++slide) {
        // At an RMS of 50 the slides go on only while each gains more than 0.1. Above 2000 they go
        // on without any gain, up to the limit of five, because a plateau there says little about
        // the fit.
        if (rms <= kRmsNeedingNoSlide || (rms <= kRmsFarFromFit && previous <= rms + kNegligibleGain))
            break;
        const double shift = lov_improvement_step(arc.orbit, arc.epoch, arc.error_axes.front(), included);
        previous = std::exchange(rms, weighted_rms_of_residuals(included));
        if (debug_level > 2)
            debug_log("  iter %d; %d obs; minimum at %f sigmas; weighted RMS %f\n", slide,
                      static_cast<int>(included.size()), shift, rms);
    }
}

// Needs at least one included observation, as the arc length is taken from the first and the last.
PassResult run_pass(GrowingArc& arc, std::span<ObservationRecord> included, int pass) {
    add_needed_perturbers(arc, included.back().jd - included.front().jd);
    if (debug_level)
        debug_log("i = %d;  %d obs;  rms %f\n", pass, static_cast<int>(included.size()),
                  rms_of_residuals(included));
    // Taken before the slide, so that the test for settling measures what the whole pass gained
    // and not just its linear step.
    const double rms_before = weighted_rms_of_residuals(included);
    slide_toward_fit(arc, included);
    const OrbitVector fitting = arc.orbit;
    const double rms_fitting = weighted_rms_of_residuals(included);
    if (full_improvement(included, arc.orbit, arc.epoch, {}, SecondEpoch::kAsGiven, arc.epoch) != kImproved)
        return kPassFailed;
    arc.error_axes = eigenvects;
    if (debug_level > 2)
        debug_log("fully improved : rms %f\n", rms_of_residuals(included));
    const double rms = weighted_rms_of_residuals(included);
    // If the slide reached 1.2 sigmas and the full step ended at 5, the orbit of the slide is put
    // back. The observations still hold positions from the rejected orbit, hence the new call of
    // `set_locs`.
    if (rms_fitting <= kRmsNeedingNoSlide && rms > kRmsNeedingNoSlide) {
        // With hardly more observations than parameters, a step along what they scarcely constrain leaves the
        // linear regime, although the orbit before it fitted as well as they allow.
        arc.orbit = fitting;
        set_locs(arc.orbit, arc.epoch, included);
        return kPassSettled;
    }
    // The tolerance is 0.1 up to an RMS of 10 and 1% beyond it, so 0.5 at 50. Settled means only
    // that the RMS has stopped moving: it may still be large, and a small rise counts too.
    const bool has_settled = std::fabs(rms - rms_before) < std::max(kNegligibleGain, 0.01 * rms);
    const PassResult result = has_settled ? kPassSettled : kPassImproving;
    if (debug_level)
        debug_log("     Iter %d: score %f; result %d\n", pass,
                  score_candidate_orbit(included, arc.orbit, arc.epoch), result);
    return result;
}

/// False when the passes fail or wander.
bool settle(GrowingArc& arc, std::span<ObservationRecord> included) {
    double least_rms = HUGE_VAL;
    for (int pass = 0, setbacks = 0; pass < kMostPasses && setbacks < kMostSetbacks; ++pass) {
        const PassResult result = run_pass(arc, included, pass);
        if (result != kPassImproving)
            return result == kPassSettled;
        const double rms = weighted_rms_of_residuals(included);
        // Far from a fit, a pass must at least halve the best RMS: after 5000, a value of 3000 is
        // a setback and 2400 is not. Nearer, merely exceeding the best counts. The first pass is
        // compared with infinity and passes. Setbacks are never forgiven, so the second ends the
        // attempt.
        setbacks += rms > (rms > kRmsFarFromFit ? least_rms / 2 : least_rms);
        least_rms = std::min(least_rms, rms);
    }
    return false;
}

/// A blunder drags good observations away with it, so only those near the worst go in one round.
bool drop_blunders(GrowingArc& arc) {
    // With a base threshold of 5 and a worst residual of 40, the limit becomes 20, and an
    // observation at 15 gets another chance after the next fit. Erasing moves the records, so
    // spans taken earlier must not be used afterwards.
    double threshold = blunder_threshold(arc.observations);
    for (const ObservationRecord& obs : arc.included())
        if (obs.is_included)
            threshold = std::max(threshold, residual_in_sigmas(obs) / 2);
    return std::erase_if(arc.observations, [threshold](const ObservationRecord& obs) {
               return obs.is_included && residual_in_sigmas(obs) > threshold;
           }) > 0;
}

}  // namespace

double refit_arc(GrowingArc& arc) {
    perturber_mask = arc.perturbers;
    if (set_locs(arc.orbit, arc.epoch, arc.included()) != 0)
        return HUGE_VAL;
    int trimmings = 0;
    // At most four removals and five fits. The count is tested before dropping, so no removal goes
    // without a fit after it, and the span is taken anew each time.
    do {
        if (!settle(arc, arc.included()))
            return HUGE_VAL;
    } while (trimmings++ < kMostTrimmings && drop_blunders(arc));
    if (has_buried_pericentre(arc.orbit, arc.epoch))
        return HUGE_VAL;
    return weighted_rms_of_residuals(arc.observations);
}

}  // namespace zelvanor
