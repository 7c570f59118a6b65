/*
 * Fits an orbit to an arc through two distances: a transfer orbit is solved between the first
 * observation and a later one, and residuals are computed along it. When corrections are wanted,
 * two more orbits with slightly larger distances supply the partial derivatives for one Newton
 * step. The distances go into private copies of the two end records, whereas the computed
 * positions go through a shared span into the caller's records. The order of evaluation therefore
 * decides which orbit's residuals those records hold.
 */
#include "engine/initial/herget.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/orbit_model.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/constraints.h"
#include "engine/fitting/residuals.h"
#include "engine/fitting/uncertainty.h"
#include "engine/initial/line_of_sight.h"
#include "engine/initial/transfer_orbit.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/numbers.h"
#include "lib/support/scoped_value.h"
#include "lib/support/text.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

/// The step of a partial derivative, as a fraction of the distance and at most in AU.
constexpr double kRelativePartialStep = 1e-4;
// This cap takes over beyond 1000 AU; at 2 AU the step is 0.0002 AU.
constexpr double kLargestPartialStep = 0.1;

/// The observations to fit, and private copies of the two that the orbit passes through.
struct HergetArc {
    std::span<ObservationRecord> observations;
    // Copying an arc copies these two but not the records behind the span, so a varied arc still
    // writes over the shared residuals.
    ObservationRecord first, second;
};

/// One of the three orbits of a step: what it is called on the screen, and how it fails.
struct HergetStage {
    const char* transfer_caption;
    const char* residuals_caption;
    HergetStatus transfer_failure, residuals_failure;
};
constexpr HergetStage kBaseStage{"H/xfer orbit (1)", "H/set_locs (1)", kHergetTransferFailed,
                                 kHergetResidualsFailed};
constexpr HergetStage kR1Stage{"H/xfer orbit (2)", "H/set_locs (2)", kHergetR1TransferFailed,
                               kHergetR1ResidualsFailed};
constexpr HergetStage kR2Stage{"H/xfer orbit (3)", "H/set_locs (3)", kHergetR2TransferFailed,
                               kHergetR2ResidualsFailed};

// Walks back from the end, so the observations must be non-empty and in time order. With times 0,
// 40, 90 and 130 and a limit of 100 days it returns the one at 90. If no later one qualifies it
// returns the first, which the caller recognises by its equal time.
const ObservationRecord& last_within(std::span<const ObservationRecord> observations, double days) {
    size_t index = observations.size() - 1;
    while (index > 0 && observations[index].jd > observations.front().jd + days)
        --index;
    return observations[index];
}

// Works on a copy, so a transfer that fails or gives an unreasonable orbit leaves `orbit` alone.
// After that check the new orbit stands, even if computing the residuals then fails.
int set_base_orbit(HergetArc& arc, OrbitVector& orbit, const HergetStage& stage) {
    OrbitVector trial = orbit;
    integration_control.caption = stage.transfer_caption;
    if (solve_transfer_orbit(trial, arc.first, arc.second) != 0 || unreasonable_orbit_flags(state_of(trial)))
        return stage.transfer_failure;
    orbit = trial;
    // Sigmas found earlier describe the orbit that was just replaced.
    sigma_availability = kNoSigmas;
    integration_control.caption = stage.residuals_caption;
    return set_locs(orbit, arc.first.jd, arc.observations) == 0 ? 0 : stage.residuals_failure;
}

int vaisala_step(HergetArc& arc, double solar_r, OrbitVector& orbit, EndDistances* distances) {
    arc.first.r = distance_at_solar_range(arc.first, solar_r);
    arc.second.r = distance_at_solar_range(arc.second, solar_r);
    if (debug_level > 7)
        debug_log("r1 = %f; r2 = %f: %s\n", arc.first.r, arc.second.r, arc.first.packed_id);
    // A sphere wholly behind the observer gives a negative distance: looking straight away from
    // the Sun at 1 AU, a solar range of 0.5 AU gives -0.5.
    if (arc.first.r < 0 || arc.second.r < 0)
        return kHergetNoVaisalaSolution;
    // Filled in before the transfer is tried, so a caller can receive distances together with a
    // failure status.
    if (distances)
        *distances = {arc.first.r, arc.second.r};
    const std::string caption = format_text("Vaisala %f\n", arc.first.solar_r);
    return set_base_orbit(
        arc, orbit, {caption.c_str(), "Vaisala set_locs", kHergetTransferFailed, kHergetResidualsFailed});
}

/// Finds the Newton step of the two distances from the orbits for slightly larger ones.
class DistanceCorrector {
public:
    DistanceCorrector(const HergetArc& arc, const OrbitVector& orbit, std::string_view constraints)
        : arc_(arc), orbit_(orbit), constraints_(constraints) {
        // The centre is chosen once, from the base orbit, so that the constraint rows of the
        // varied orbits refer to the same body and can be subtracted.
        if (!constraints.empty())
            center_ = dominant_body(arc.first.jd, state_of(orbit)).body;
        // Has to be read before `find_partials` runs, because that overwrites the residuals in the
        // shared records.
        base_ = residual_rows(orbit);
    }

    // Minimises the squared length of base_ + d_r1 * by_r1 + d_r2 * by_r2 by solving the two
    // normal equations. With s11 = 2, s22 = s12 = 1, g1 = 1 and g2 = 0, the determinant is 1 and
    // the changes are -1 and 1. `corrections` is written only on success.
    int solve(EndDistances& corrections) const {
        std::vector<double> by_r1, by_r2;
        if (const int status = find_partials(&HergetArc::first, kR1Stage, by_r1))
            return status;
        if (const int status = find_partials(&HergetArc::second, kR2Stage, by_r2))
            return status;
        const double s11 = dot(by_r1, by_r1), s22 = dot(by_r2, by_r2), s12 = dot(by_r1, by_r2);
        const double g1 = dot(by_r1, base_), g2 = dot(by_r2, base_);
        const double determinant = s11 * s22 - square(s12);
        const double d_r1 = (s12 * g2 - s22 * g1) / determinant;
        const double d_r2 = (s12 * g1 - s11 * g2) / determinant;
        // When both distances affect the residuals in proportion, the determinant can vanish, and
        // the division then gives an infinity or a NaN.
        if (!std::isfinite(d_r1) || !std::isfinite(d_r2))
            return kHergetSingular;
        corrections = {within_a_third(d_r1, arc_.first.r), within_a_third(d_r2, arc_.second.r)};
        return 0;
    }

private:
    static double dot(const std::vector<double>& a, const std::vector<double>& b) {
        return std::inner_product(a.begin(), a.end(), b.begin(), 0.);
    }

    // Keeps a positive distance positive however wild the linear estimate is: at 3 AU a change of
    // -5 becomes -1. The two distances are limited separately, so clipping can also turn the
    // direction of the step.
    static double within_a_third(double change, double distance) {
        const double limit = std::fabs(distance) / 3;
        return std::clamp(change, -limit, limit);
    }

    // The residuals come from the shared records, so `set_locs` must last have run for this same
    // orbit. The argument itself serves only the constraints, whose misses are appended as further
    // rows to be minimised.
    std::vector<double> residual_rows(const OrbitVector& orbit) const {
        std::vector<double> rows = included_residuals_in_sigmas(arc_.observations);
        if (!constraints_.empty()) {
            const double jd = arc_.first.jd;
            const OrbitVector relative = state_relative_to_ref_planet(jd, orbit, center_);
            for (const double miss : evaluate_orbit_constraints(relative, center_, constraints_, jd))
                rows.push_back(miss);
        }
        return rows;
    }

    // Enlarges the distance that `end` selects, keeps the other, and takes a one-sided difference
    // against `base_`.
    int find_partials(ObservationRecord HergetArc::*end, const HergetStage& stage,
                      std::vector<double>& partials) const {
        HergetArc varied = arc_;
        const double step = std::min((arc_.*end).r * kRelativePartialStep, kLargestPartialStep);
        (varied.*end).r += step;
        OrbitVector trial = orbit_;
        integration_control.caption = stage.transfer_caption;
        if (solve_transfer_orbit(trial, varied.first, varied.second, true) != 0)
            return stage.transfer_failure;
        integration_control.caption = stage.residuals_caption;
        if (set_locs(trial, varied.first.jd, varied.observations) != 0)
            return stage.residuals_failure;
        partials = residual_rows(trial);
        // Row i must mean the same in both vectors, so inclusion flags may not change between the
        // base orbit and this one.
        for (size_t i = 0; i < partials.size(); ++i)
            partials[i] = (partials[i] - base_[i]) / step;
        return 0;
    }

    // Held by reference: the arc and the orbit must outlive the corrector.
    const HergetArc& arc_;
    const OrbitVector& orbit_;
    std::string_view constraints_;
    int center_ = kSun;
    std::vector<double> base_;
};

}  // namespace

// Gives about 495 days at 1 AU and about 3460 at 3 AU. The negative r1 of a Väisälä request ends
// up in the fixed limit.
double herget_arc_limit(double distance) {
    constexpr double kDaysWithoutDistance = 100;
    if (distance <= 0)
        return kDaysWithoutDistance;
    // The time in which a slow object covers its own distance.
    const double km_per_second = distance <= 1 ? 3.5 : 1.5;
    return distance * kKmPerAu / (km_per_second * kSecondsPerDay);
}

int herget_step(std::span<ObservationRecord> observations, double r1, double r2, OrbitVector& orbit,
                EndDistances* corrections, std::string_view constraints) {
    const RealObsRange usable = get_real_obs_range(observations);
    const int range_length = usable.last - usable.first + 1;
    if (usable.count < 2) {
        debug_log("??? n_obs %d, n_real_obs = %d, %s\n", range_length, usable.count,
                  observations.empty() ? "" : observations[usable.first].packed_id);
        return kHergetTooFewObservations;
    }
    // Excluded observations between the ends stay in the range; records outside it are not passed
    // on.
    const auto range = observations.subspan(usable.first, range_length);
    HergetArc arc{range, range.front(), last_within(range, herget_arc_limit(std::min(r1, r2)))};
    // Two positions at one time fix no motion. This also catches an arc where nothing but the
    // first observation lies within the limit.
    if (arc.second.jd == arc.first.jd)
        return kHergetTooFewObservations;

    uncertainty_parameter = kUncertaintyNotDetermined;
    const ScopedValue restore_caption(integration_control.caption);
    if (r1 < 0)
        return vaisala_step(arc, -r1, orbit, corrections);
    arc.first.r = r1;
    arc.second.r = r2;
    const int status = set_base_orbit(arc, orbit, kBaseStage);
    if (status != 0 || !corrections)
        return status;
    *corrections = {};
    // Two observations give four coordinates, which together with the two distances fix the six
    // numbers of a state. Nothing is left over to judge the distances by, so the corrections stay
    // zero.
    return usable.count == 2 ? 0 : DistanceCorrector(arc, orbit, constraints).solve(*corrections);
}

int corrected_herget_step(std::span<ObservationRecord> observations, EndDistances& distances,
                          OrbitVector& orbit, std::string_view constraints) {
    EndDistances found;
    if (const int status = herget_step(observations, distances.r1, distances.r2, orbit, &found, constraints))
        return status;
    const bool was_vaisala = distances.r1 < 0;
    // A Väisälä step hands back distances rather than changes, so they replace the request, and
    // the next call is an ordinary Herget step. The new pair is kept even if that call fails.
    distances = was_vaisala ? found : EndDistances{distances.r1 + found.r1, distances.r2 + found.r2};
    // Asks for no corrections, so the residuals left behind belong to the final orbit and not to a
    // varied one.
    return herget_step(observations, distances.r1, distances.r2, orbit);
}

}  // namespace zelvanor
