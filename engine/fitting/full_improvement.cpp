/*
 * Corrects an orbit by weighted least squares: finds residuals and partial derivatives at the
 * starting point, solves the normal equations and moves the point by the result. Control runs from
 * `full_improvement`, which refuses unusable input, through `run_fit` to `linearise` and then
 * `solve_and_correct`, which can solve several times with the same partials. A `Fit` carries the
 * data between these steps and works on its own copy of the arc. The caller's orbit is written
 * near the end, while the asteroid mass, the sigmas, the caption and `damping_lambda` are state
 * shared with the rest of the program.
 */
#include "engine/fitting/full_improvement.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/force_model.h"
#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/covariance_report.h"
#include "engine/fitting/default_epoch.h"
#include "engine/fitting/least_squares.h"
#include "engine/fitting/observation_weights.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/constants.h"
#include "lib/support/log.h"
#include "lib/support/scoped_value.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/observation_range.h"

namespace zelvanor {
namespace {

// Each included observation gives two rows, so three give six, just enough for the six state
// parameters. With a mass as the seventh, three observations pass this test but `lsquare_solve`
// then finds too few rows.
constexpr int kFewestObservations = 3;
constexpr int kMostExtraSolves = 1000;
constexpr int kFitDebugLevel = 2;

/// A least-squares step under way. The caller's orbit and observations are not touched until it is done.
struct Fit {
    FitProblem problem;
    // Moves with each correction; `run_fit` and `apply_corrections` keep their own copies of where
    // they began.
    FitPoint point;
    FitValues values{};  ///< at `point`
    ElementsRecord initial_elements{};
    // The yardstick for shortening a step and for changing `damping_lambda`. It stays that of the
    // starting orbit through all solves.
    double initial_rms = 0;
    double position_limit = 0;  ///< AU: a larger correction is outside the linear regime
    FitPartials partials{};
    FitSolution solution{};
};

void set_caption(const char* stage, double epoch) {
    integration_control.caption = format_text("%s: %f  ", stage, jd_to_year(epoch));
}

void log_stage(const char* stage) {
    if (debug_level >= kFitDebugLevel)
        debug_log("%s\n", stage);
}

// Needs a non-empty arc; the count test in `full_improvement` comes before any fit is set up.
void log_failed_step(const Fit& fit, int status) {
    debug_log("Failed full step: %d: %s\n", status, fit.problem.arc.front().packed_id);
}

Fit set_up_fit(std::span<const ObservationRecord> arc, const OrbitVector& orbit,
               const FitParameters& parameters, double epoch, std::string_view constraints,
               SecondEpoch epoch_choice, double epoch2) {
    // This comes before the choice of epoch, so that a text such as "m=N" or "np=3" does not count
    // as a constraint there and block `epoch_to_use`.
    if (parameters.asteroid_mass || parameters.count < kStateParams)
        constraints = {};
    if (constraints.empty() && epoch_choice == SecondEpoch::kChoose)
        epoch2 = epoch_to_use(arc, orbit, epoch);
    return {.problem = {parameters, {arc.begin(), arc.end()}, epoch, epoch2, constraints},
            .point = {orbit, parameters.asteroid_mass ? *parameters.asteroid_mass : 0}};
}

/// Computes the values and their partials at the starting point.
int linearise(Fit& fit) {
    constexpr double kGreatestRelativeStep = 0.7;
    FitProblem& problem = fit.problem;
    set_caption("fi/setting locs", problem.epoch);
    OrbitVector orbit2;
    if (const int status = compute_arc(problem, fit.point, orbit2)) {
        debug_log("Hit planet %d in full_improvement : %d\n", body_proximity.hit_body, status);
        return kImprovementInterrupted;
    }
    // The order matters: the frames come from the arc just computed, and the values are then read
    // in those frames. Later trial orbits keep them, so that their residuals can be compared with
    // these.
    fix_fit_frames(problem, orbit2);
    fit.values = read_fit_values(problem, orbit2);
    fit.initial_elements = fit.values.elements;
    // The rms and the distance are taken here, while the arc still holds the starting orbit,
    // before `compute_fit_partials` gets the problem to work on.
    fit.initial_rms = rms_of_residuals(problem.arc);
    fit.position_limit = kGreatestRelativeStep * problem.arc.front().r;
    // Forgets the value of an earlier fit, so that it does not outlast a step that fails from here
    // on.
    uncertainty_parameter = kUncertaintyNotDetermined;
    set_caption("fi/locs set", problem.epoch);
    return compute_fit_partials(problem, fit.point, fit.values, fit.partials);
}

/// Adds two rows for each included observation, and returns the variance of unit weight. The 1 added to
/// each chi-square keeps a perfect fit to a few observations from claiming a perfect orbit.
double accumulate_observations(Lsquare& lsquare, const Fit& fit) {
    const std::vector<ObservationRecord>& arc = fit.problem.arc;
    double sum = 0;
    for (size_t i = 0; i < arc.size(); ++i) {
        if (!arc[i].is_included)
            continue;
        const SigmaResiduals& residuals = fit.values.residuals[i];
        const double weight = observation_weight(arc, i, residuals.chi_squared());
        lsquare_accumulate(lsquare, residuals.first, weight, fit.partials.observations[i].first);
        lsquare_accumulate(lsquare, residuals.second, weight, fit.partials.observations[i].second);
        sum += square(weight) * (residuals.chi_squared() + 1);
    }
    // `n_obs` counts rows, not observations: ten observations and six parameters leave 20 - 6 = 14
    // degrees of freedom. Three observations would leave 0, which the floor of 1 keeps out of the
    // division.
    return sum / std::max(lsquare.n_obs - lsquare.n_params, 1);
}

// Written as a negated comparison so that a NaN on the diagonal is refused along with zero and
// negative values.
bool has_positive_variances(const SquareMatrix& covariance) {
    for (int k = 0; k < covariance.size(); ++k)
        if (!(covariance[k][k] > 0))
            return false;
    return true;
}

LsquareStatus solve_normal_equations(Fit& fit) {
    FitSolution& solution = fit.solution;
    Lsquare lsquare = lsquare_create(fit.problem.parameters.count);
    log_stage("Adding obs to lsquare");
    // The variance must be taken before the constraints are added, since their rows would raise
    // `n_obs` and so count as degrees of freedom.
    solution.sigma_squared = accumulate_observations(lsquare, fit);
    for (size_t i = 0; i < fit.values.constraint_residuals.size(); ++i)
        lsquare_accumulate(lsquare, fit.values.constraint_residuals[i], 1, fit.partials.constraints[i]);

    log_stage("lsquare solve");
    if (const LsquareStatus status = lsquare_solve(lsquare, solution.corrections))
        return status;
    solution.normal = lsquare_normal_matrix(lsquare);
    // The covariance has a value here, because `lsquare_solve` has just inverted the same matrix
    // with success.
    solution.inverse_normal = *lsquare_covariance(lsquare);
    return has_positive_variances(solution.inverse_normal) ? kLsquareSolved : kLsquareSingular;
}

/// The share of the corrections that keeps the object within the position limit all along the arc.
double permitted_fraction(const Fit& fit) {
    // A change of velocity is turned into a distance by letting it act for half the arc, so that
    // it can be held to the same limit as a change of position.
    const double half_arc = (fit.problem.arc.back().jd - fit.problem.arc.front().jd) / 2;
    const StateVector change = state_of(fit.solution.corrections);
    double largest = 0;
    for (int axis = 0; axis < 3; ++axis)
        largest = std::max(
            {largest, std::fabs(change.position[axis]), std::fabs(change.velocity[axis]) * half_arc});
    // With the first observation at r = 2 AU the limit is 1.4 AU, so a largest change of 2.8 AU
    // gives 0.5. The whole correction is scaled by this, which keeps its direction.
    return largest > fit.position_limit ? fit.position_limit / largest : 1;
}

FitPoint corrected_point(const Fit& fit, FitPoint point, double fraction) {
    const FitParameters& parameters = fit.problem.parameters;
    // With "np=N" only the first N components move and the others keep their starting values.
    for (int k = 0; k < std::min(parameters.count, kStateParams); ++k)
        point.orbit[k] += fraction * fit.solution.corrections[k];
    // An unreasonable orbit is logged but still returned, with the mass uncorrected, and
    // `apply_corrections` goes on to compute it.
    if (const int flags = unreasonable_orbit_flags(state_of(point.orbit))) {
        log_failed_step(fit, flags);
        return point;
    }
    for (int k = kStateParams; k < parameters.count; ++k)
        point.parameter(parameters, k) += fraction * fit.solution.corrections[k];
    return point;
}

/// Moves the point by the corrections and computes `observations` for it. With the setting HALF_STEPS, a
/// step that makes the residuals much worse is shortened. Returns the status of `set_locs`.
int apply_corrections(Fit& fit, std::span<ObservationRecord> observations) {
    constexpr double kTolerableGrowth = 1.5;
    constexpr int kHalvingCountShown = 7;
    const bool may_halve = !get_setting("HALF_STEPS").empty() && fit.problem.constraints.empty();
    // Each try starts again from here with a smaller fraction; adding to `fit.point` itself would
    // pile the tries on top of each other.
    const FitPoint start = fit.point;
    double fraction = permitted_fraction(fit);
    integration_control.caption = "Final setting of orbit    ";
    // Six parameters allow the permitted step and up to six halvings, down to 1/64 of it. Without
    // halving the first try is final.
    for (int halvings_left = may_halve ? fit.problem.parameters.count : 0;; --halvings_left, fraction /= 2) {
        fit.point = corrected_point(fit, start, fraction);
        // The mass has to be in the force model before `set_locs` integrates the orbit with it.
        use_asteroid_mass(fit.problem.parameters, fit.point);
        const int status = set_locs(fit.point.orbit, fit.problem.epoch, observations);
        // A failed computation ends the loop at once, without a shorter try. When the halvings run
        // out, the last step stands whatever its residuals.
        if (status != 0 || halvings_left == 0 ||
            rms_of_residuals(observations) <= kTolerableGrowth * fit.initial_rms)
            return status;
        integration_control.caption = format_text("Half-stepping %d\n", kHalvingCountShown - halvings_left);
    }
}

/// A correction that another solve is to follow, with the new residuals but the same partials.
int apply_intermediate_corrections(Fit& fit) {
    // Works on the copy of the arc, so that a failure in a later solve finds the caller's
    // observations untouched.
    if (const int status = apply_corrections(fit, fit.problem.arc))
        return status;
    // The elements are those at `epoch2`, so a copy of the orbit is carried there while
    // `fit.point` stays at `epoch`.
    OrbitVector orbit2 = fit.point.orbit;
    if (const int status = propagate_orbit_double(orbit2, fit.problem.epoch, fit.problem.epoch2))
        return status;
    fit.values = read_fit_values(fit.problem, orbit2);
    return 0;
}

/// Solves once, and once more for each of LS_ITERATIONS. Only the last correction reaches `observations`.
int solve_and_correct(Fit& fit, std::span<ObservationRecord> observations) {
    // A setting of 0 or below gives one solve, 2 gives three, and the clamp stops at 1001.
    for (int solves_left = std::clamp(setting_as_int("LS_ITERATIONS"), 0, kMostExtraSolves);; --solves_left) {
        if (const LsquareStatus status = solve_normal_equations(fit)) {
            debug_log("Failure in lsquare_solve: %d\n", status);
            log_failed_step(fit, status);
            return kNoSolution;
        }
        if (solves_left == 0)
            return apply_corrections(fit, observations);
        if (const int status = apply_intermediate_corrections(fit))
            return status;
    }
}

/// Observations that are left uncomputed must not go on showing the residuals of an earlier orbit.
void clear_residuals_outside(std::span<const ObservationRecord> arc,
                             std::span<ObservationRecord> observations) {
    // The test compares addresses, so `arc` must be a part of the same array as `observations`.
    // Setting the computed place to the observed one makes the residual zero; radar records are
    // left as they are.
    for (ObservationRecord& obs : observations)
        if ((&obs < &arc.front() || &obs > &arc.back()) && !is_radar(obs)) {
            obs.computed_ra = obs.ra;
            obs.computed_dec = obs.dec;
        }
}

int run_fit(Fit& fit, std::span<ObservationRecord> observations, OrbitVector& orbit) {
    const FitPoint start = fit.point;
    const std::span<ObservationRecord> arc = trim_excluded_obs(observations);
    if (const int status = linearise(fit))
        return status;
    // Without `final_locs_all_obs` only the arc is computed, and the records outside it are
    // cleared below.
    const int status = solve_and_correct(fit, final_locs_all_obs ? observations : arc);
    if (status != 0)  // the caller can take back an orbit, but not a mass
        use_asteroid_mass(fit.problem.parameters, start);
    // The point may have moved in earlier solves, but the caller's orbit is left alone. Other
    // failures do write the orbit reached.
    if (status == kNoSolution)
        return status;

    orbit = fit.point.orbit;
    if (status == 0) {
        if (!final_locs_all_obs)
            clear_residuals_outside(arc, observations);
        log_stage("full_improve done");
        publish_fit_uncertainty(fit.problem, orbit, fit.initial_elements, fit.partials, fit.solution);
    }
    // Damping is halved after a step that lowered the rms and doubled after any other, for the
    // next call to use. A damping of 0 stays 0, and the early returns above leave it unchanged.
    if (damping_lambda != 0)
        damping_lambda *= status == 0 && rms_of_residuals(arc) < fit.initial_rms ? 0.5 : 2;
    return status;
}

}  // namespace

int full_improvement(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch,
                     std::string_view constraints, SecondEpoch epoch_choice, double epoch2) {
    // Starts again from the base set, so that bodies met by an earlier orbit are not carried over.
    encountered_planets = base_perturber_mask;
    const std::optional<FitParameters> parameters = choose_fit_parameters(orbit, constraints);
    if (!parameters)
        return kBadParameterCount;
    if (parameters->asteroid_mass)
        perturber_mask |= kAsteroidPerturberBit;
    if (get_real_obs_range(observations).count < kFewestObservations)
        return kCannotImprove;
    if (unreasonable_orbit_flags(state_of(orbit)) != 0)
        return kOrbitNotImprovable;

    // From here on the sigmas of an earlier fit no longer count; the refusals above leave them
    // available.
    sigma_availability = kNoSigmas;
    const ScopedValue keep_caption(integration_control.caption);
    set_caption("full improvement", epoch);
    Fit fit = set_up_fit(trim_excluded_obs(observations), orbit, *parameters, epoch, constraints,
                         epoch_choice, epoch2);
    return run_fit(fit, observations, orbit);
}

void reset_improvement_state() {
    eigenvects.clear();
    reset_partial_deltas();
}

}  // namespace zelvanor
