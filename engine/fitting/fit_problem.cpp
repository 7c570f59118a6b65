/*
 * Prepares a least-squares fit and reads off its results. The constraint text first decides which
 * parameters are fitted; compute_arc then integrates a trial orbit through the observations, and
 * fix_fit_frames settles the centre and error ellipses once. From then on read_fit_values measures
 * trial orbits against those same frames, so that their residuals and elements can be compared.
 */
#include "engine/fitting/fit_problem.h"

#include "engine/dynamics/nearby_bodies.h"
#include "engine/dynamics/propagation.h"
#include "engine/fitting/absolute_magnitude.h"
#include "engine/fitting/computed_positions.h"
#include "engine/fitting/constraints.h"
#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/orbits/output_frame.h"
#include "lib/support/scoped_value.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

constexpr std::string_view kMassKey = "m=";
constexpr std::string_view kCountKey = "np=";
constexpr std::string_view kRangeKey = "R=";

/// The time of an impulse, or the delay of a comet's activity, has no effect while there is none.
bool last_param_is_idle(const OrbitVector& orbit) {
    // A parameter without effect has zero partials, which would make the normal matrix singular.
    return n_orbit_params == kStateParams + 4 && Vec3{orbit[6], orbit[7], orbit[8]} == Vec3{};
}

double range_residual(const ObservationRecord& obs, std::string_view constraints) {
    constexpr double kScale = 100;
    const double wanted = text_to_double(slice(constraints, kRangeKey.size()));
    // Projects the vector from observer to object on the observed direction, so a sideways miss
    // hardly counts.
    return (vec3_dot(obs.vect, obs.obj_posn - obs.obs_posn) - wanted) * kScale;
}

}  // namespace

std::optional<FitParameters> choose_fit_parameters(const OrbitVector& orbit, std::string_view constraints) {
    if (constraints.starts_with(kCountKey)) {
        const int count = text_to_int(constraints.substr(kCountKey.size()));
        // An unusable count refuses the fit, whereas an unknown asteroid number below falls back
        // to the usual parameters.
        return count >= 1 && count <= n_orbit_params ? std::optional(FitParameters{count}) : std::nullopt;
    }
    if (constraints.starts_with(kMassKey))
        if (double* const mass = asteroid_mass_by_number(text_to_int(constraints.substr(kMassKey.size()))))
            return FitParameters{kStateParams + 1, mass};
    return FitParameters{n_orbit_params - (last_param_is_idle(orbit) ? 1 : 0)};
}

void use_asteroid_mass(const FitParameters& parameters, const FitPoint& point) {
    if (parameters.asteroid_mass)
        *parameters.asteroid_mass = point.asteroid_mass;
}

int compute_arc(FitProblem& problem, const FitPoint& point, OrbitVector& orbit2) {
    const ScopedValue stop_on_hit(integration_control.stop_on_hit, true);
    // The mass is shared with the force model, so it must be in place before the integration.
    use_asteroid_mass(problem.parameters, point);
    return set_locs_extended(point.orbit, problem.epoch, problem.arc, problem.epoch2, orbit2);
}

void fix_fit_frames(FitProblem& problem, const OrbitVector& orbit2) {
    const StateVector state = state_of(orbit2);
    const CenteredState centered = about_element_center(problem.epoch2, state);
    problem.center = centered.body;
    // What remains is the state of the centre itself, which read_fit_values subtracts.
    problem.center_state = state - centered.state;
    // Ellipses are appended in arc order and matched by index, so this must run once on a problem
    // that has none.
    for (const ObservationRecord& obs : problem.arc)
        problem.ellipses.push_back(get_obs_sigmas(obs, compute_obs_motion(obs)));
}

std::vector<SigmaResiduals> arc_residuals(const FitProblem& problem) {
    // Excluded observations keep an empty entry, so indices still match the arc.
    std::vector<SigmaResiduals> residuals(problem.arc.size());
    for (size_t i = 0; i < residuals.size(); ++i)
        if (problem.arc[i].is_included)
            residuals[i] = get_residuals_in_sigmas(problem.arc[i], problem.ellipses[i]);
    return residuals;
}

FitValues read_fit_values(FitProblem& problem, const OrbitVector& orbit2) {
    StateVector state = state_of(orbit2) - problem.center_state;
    convert_to_output_frame(state, problem.epoch2, problem.center);
    // Copied whole to keep the parameters beyond the state, which the constraints on A1 to A3
    // read.
    OrbitVector relative = orbit2;
    set_state(relative, state);

    FitValues values{
        arc_residuals(problem),
        evaluate_orbit_constraints(relative, problem.center, problem.constraints, problem.epoch2),
        osculating_elements(state, problem.epoch2, body_gm(problem.center))};
    // Added last, and measured on the final observation of the arc.
    if (problem.constraints.starts_with(kRangeKey.front()))
        values.constraint_residuals.push_back(range_residual(problem.arc.back(), problem.constraints));
    // By now a G or K item has set its slope.
    values.elements.abs_mag = absolute_magnitude_or_default(problem.arc);
    return values;
}

}  // namespace zelvanor
