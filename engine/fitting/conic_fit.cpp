/*
 * Fits a two-body orbit to sky positions by Gauss-Newton steps with numerical derivatives.
 * `minimize` turns a trial state into a list of misfits, solves for a linear step, limits it and
 * tries again, keeping the best state it has met. The misfits depend on the displacements, so
 * there must be one for each observation before anything is predicted, and calibration has to
 * precede the fits that rely on it. Holding 1/a adds one more misfit with a tiny sigma, and the
 * solver still varies all six parameters.
 */
#include "engine/fitting/conic_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/fitting/least_squares.h"
#include "engine/initial/line_of_sight.h"
#include "lib/orbits/elements.h"
#include "lib/support/constants.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

constexpr int kFreeIterations = 16;
constexpr int kHeldIterations = 4;
constexpr double kRelativePartialStep = 1e-7;
/// No step changes the velocity, or the distance from the observer, by more than this fraction.
constexpr double kLargestRelativeStep = 0.3;
constexpr double kHeldInverseAxisSigma = 1e-8;
/// Where the observations leave the choice, a moderate eccentricity is the likelier one.
constexpr double kEccentricitySigma = 0.5;

using Rows = std::vector<double>;

/// Times count from the epoch, which keeps the digits that numerical derivatives need.
ElementsRecord conic_of(const StateVector& state, double gm) {
    ElementsRecord conic;
    conic.gm = gm;
    state_to_elements(conic, state, 0, OrbitAngles::kSkip);
    return conic;
}

/// Heliocentric, at the time when the light of an observation left.
Vec3 apparent_position(const ConicProblem& problem, const ElementsRecord& conic, size_t index) {
    const ObservationRecord& obs = problem.observations[index];
    const StateVector state = elements_to_state_at_time(conic, obs.jd - problem.epoch);
    const Vec3 position = state.position + problem.displacements[index];
    // One linear step back along the velocity stands in for an iteration on the light time. At 1
    // AU the light takes about 0.0058 days. The displacement is added first, because the distance
    // must run from the observer to the displaced position.
    return position - state.velocity * (vec3_length(position - obs.obs_posn) / kSpeedOfLight);
}

/// From the observed to the predicted place along a great circle, in radians; z is unused.
Vec3 sky_offset(const ConicProblem& problem, const ElementsRecord& conic, size_t index) {
    const ObservationRecord& obs = problem.observations[index];
    const Vec3 sky = sky_plane_components(obs, apparent_position(problem, conic, index) - obs.obs_posn);
    const double across = std::hypot(sky.x, sky.y);
    // The components across the line of sight are rescaled to the length of the true angle, which
    // `atan2` gives correctly even beyond 90 degrees. Without the test, a perfect hit would divide
    // zero by zero.
    return across > 0 ? Vec3{sky.x, sky.y, 0} * (std::atan2(across, sky.z) / across) : Vec3{};
}

/// The misfits, in sigmas, that a fit minimises.
struct ConicRows {
    const ConicProblem& problem;
    std::optional<double> held_inverse_axis;

    Rows operator()(const StateVector& state) const {
        const ElementsRecord conic = conic_of(state, problem.gm);
        // The factor is 1 at an eccentricity of 0.5, and stays at 2 from 1 upward, so a hyperbola
        // is not penalised more the more open it is. These three rows are present even when there
        // are few observations.
        const Vec3 eccentricity =
            conic.perih_vec * (conic.ecc / std::max(conic.ecc, 1.) / kEccentricitySigma);
        Rows rows{eccentricity.x, eccentricity.y, eccentricity.z};
        // Multiplying by the distance makes the misfit relative: at 2 AU, an error of 1e-8 in 1/a
        // counts as two sigmas.
        if (held_inverse_axis)
            rows.push_back((problem.inverse_axis_of(state) - *held_inverse_axis) *
                           vec3_length(state.position) / kHeldInverseAxisSigma);
        Vec3 remote_shift;
        for (size_t i = 0; i < (held_inverse_axis ? problem.first_remote : problem.observations.size());
             ++i) {
            const ObservationRecord& obs = problem.observations[i];
            const Vec3 offset = sky_offset(problem, conic, i) - remote_shift;
            double sigma = std::max(obs.posn_sigma_1, obs.posn_sigma_2) * kRadiansPerArcsec;
            // The shift is zero until this index, so the first remote offset enters whole, with
            // the slack added to its sigma. If it is 5.0 arcsec and the next one 5.2, the next row
            // holds only 0.2 over its own sigma. An unknown perturbation of the whole night is
            // thus counted once and not for each observation.
            if (i == problem.first_remote) {  // the rest of its night then measures only the motion
                remote_shift = offset;
                sigma += problem.remote_slack;
            }
            rows.insert(rows.end(), {offset.x / sigma, offset.y / sigma});
        }
        return rows;
    }
};

std::optional<StateVector> gauss_newton_step(const ConicRows& rows_of, const StateVector& state,
                                             const Rows& rows) {
    std::vector<std::array<double, kStateParams>> partials(rows.size());
    for (int param = 0; param < kStateParams; ++param) {
        OrbitVector varied = make_orbit_vector(state);
        // The step scales with the length of the whole vector, not with the single component,
        // which may be zero.
        const double step = kRelativePartialStep * vec3_length(param < 3 ? state.position : state.velocity);
        varied[param] += step;
        // The differences pair rows by index, so the number and order of rows must not depend on
        // the state.
        const Rows varied_rows = rows_of(state_of(varied));
        for (size_t i = 0; i < rows.size(); ++i)
            partials[i][param] = (varied_rows[i] - rows[i]) / step;
    }
    Lsquare lsquare = lsquare_create(kStateParams);
    // The step should cancel the misfits, hence the minus sign. The weight is 1 because the rows
    // are already in sigmas.
    for (size_t i = 0; i < rows.size(); ++i)
        lsquare_accumulate(lsquare, -rows[i], 1, partials[i]);
    OrbitVector step{};
    if (lsquare_solve(lsquare, step) != kLsquareSolved)
        return std::nullopt;
    return state_of(step);
}

/// After many revolutions the place depends on 1/a far more than on anything else. So the speed is corrected
/// to give exactly the change of 1/a that the linear step expects.
StateVector apply_step(const ConicProblem& problem, const StateVector& state, const StateVector& step) {
    const Vec3 from_observer =
        state.position + problem.displacements.front() - problem.observations.front().obs_posn;
    // The smaller of the two distances sets the scale, so an object close to the observer or to
    // the central body moves only in small steps.
    const double range = std::min(vec3_length(from_observer), vec3_length(state.position));
    const double size = std::max(vec3_length(step.position) / range,
                                 vec3_length(step.velocity) / vec3_length(state.velocity));
    // The step is shortened as a whole, which keeps its direction: a size of 0.6 gives a fraction
    // of 0.5, and anything up to 0.3 is taken in full.
    const double fraction = std::min(kLargestRelativeStep / size, 1.);
    // The derivative of 2/r - v^2/gm along the step.
    const double slope = -2 * (vec3_dot(state.position, step.position) / cube(vec3_length(state.position)) +
                               vec3_dot(state.velocity, step.velocity) / problem.gm);
    StateVector moved{state.position + fraction * step.position, state.velocity + fraction * step.velocity};
    const double inverse_axis = problem.inverse_axis_of(state) + fraction * slope;
    // The same relation solved for the speed at the new distance; the direction stays that of the
    // linear step. If 1/a is too large for that distance, no real speed exists and the linear
    // velocity is kept.
    const double speed_squared = problem.gm * (2 / vec3_length(moved.position) - inverse_axis);
    if (speed_squared > 0)
        moved.velocity = unit_vector(moved.velocity) * std::sqrt(speed_squared);
    return moved;
}

ConicSolution minimize(const ConicRows& rows_of, StateVector state, int n_iterations) {
    ConicSolution best{state, HUGE_VAL};
    double previous = HUGE_VAL;
    for (int iteration = 0;; ++iteration) {
        const Rows rows = rows_of(state);
        const double chi_squared = std::inner_product(rows.begin(), rows.end(), rows.begin(), 0.);
        // A step can make things worse, so the best state is remembered apart from the current
        // one. A chi-squared that is not a number fails this comparison and the next, which ends
        // the loop.
        if (chi_squared < best.chi_squared)
            best = {state, chi_squared};
        // At a chi-squared of 50, a change of 0.6 or less ends the search. The infinite start
        // value lets the first step through. The state after the last permitted step is still
        // evaluated, since only the next step is withheld.
        const bool is_changing = std::fabs(chi_squared - previous) > 0.1 + 0.01 * chi_squared;
        const std::optional<StateVector> step =
            is_changing && iteration < n_iterations ? gauss_newton_step(rows_of, state, rows) : std::nullopt;
        if (!step)
            return best;
        state = apply_step(rows_of.problem, state, *step);
        previous = chi_squared;
    }
}

}  // namespace

double ConicProblem::inverse_axis_of(const StateVector& state) const {
    return 2 / vec3_length(state.position) - vec3_dot(state.velocity, state.velocity) / gm;
}

void ConicProblem::calibrate(const StateVector& state, size_t count) {
    const ElementsRecord conic = conic_of(state, gm);
    // The prediction already contains the old displacement, so adding the difference replaces it
    // and repeated calibration does not pile up. `obj_posn` must be corrected for light time, as
    // the prediction is.
    for (size_t i = 0; i < count; ++i)
        displacements[i] += observations[i].obj_posn - apparent_position(*this, conic, i);
}

double ConicProblem::remote_miss(const StateVector& state) const {
    // `first_remote` must be the index of an existing observation here, whereas a fit also accepts
    // the size of the list, meaning no remote night.
    return vec3_length(sky_offset(*this, conic_of(state, gm), first_remote));
}

ConicSolution ConicProblem::fit(const StateVector& start) const {
    return minimize({*this, std::nullopt}, start, kFreeIterations);
}

ConicSolution ConicProblem::fit_at_inverse_axis(const StateVector& start, double inverse_axis) const {
    // Few iterations suit a start that already lies near the requested 1/a.
    return minimize({*this, inverse_axis}, start, kHeldIterations);
}

}  // namespace zelvanor
