#include "engine/fitting/partial_derivatives.h"

#include <algorithm>
#include <cmath>

#include "engine/dynamics/propagation.h"
#include "engine/fitting/full_improvement.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

/// A parameter's step is its entry here divided by the square of the arc's reach from the epoch in days.
constexpr ParameterVector kDefaultPartialDeltas = {1e-4, 1e-4, 1e-5, 1e-5, 1e-3, 1e-3,
                                                   1e-8, 1e-8, 1e-8, 1e-8, 1e-8, 1e-8};
ParameterVector partial_deltas = kDefaultPartialDeltas;

constexpr int kMaxHalvings = 30;
constexpr int kMaxEvaluations = 101;
constexpr double kLeastChange = 0.03;  // sigmas
constexpr double kGreatestChange = 3;
constexpr double kChangeFloor = 1e-10;
constexpr double kGreatestRelativeShift = 0.001;  // of an object's position, to its distance
constexpr double kShortArcDays = 7;
/// A fitted mass first steps by a hundredth of itself, and by a little when it starts at zero.
constexpr double kMassStepDivisor = 100;
constexpr double kLeastMassStep = 1e-15;
constexpr int kTrialDebugLevel = 5;

/// The differencing of one arc about one point.
struct Differencing {
    FitProblem& problem;
    const FitPoint& point;
    const FitValues& nominal;
    FitPartials& partials;
    std::vector<Vec3> nominal_positions;
    double reach_squared;
    bool central;
    bool log_deltas;
};

/// One parameter's step, and what the residuals did about it.
struct Trial {
    int index;
    int number;  ///< of the evaluation, from 0
    double delta;
    double change = 0;  ///< the largest of an optical observation, in sigmas
};

/// The latest base deltas that changed the residuals by less and by more than one sigma.
class DeltaBrackets {
public:
    /// The change is usually proportional to the delta. Where it is not, every other guess uses the power
    /// law through the brackets.
    double next_base(double base, const Trial& trial) {
        (trial.change > 1 ? high_ : low_) = {base, trial.change};
        if (low_.change == 0 || high_.change == 0 || trial.number % 2 == 0)
            return base / trial.change;
        return base * std::pow(trial.change,
                               -std::log(high_.base / low_.base) / std::log(high_.change / low_.change));
    }

private:
    struct Sample {
        double base = 0;
        double change = 0;
    };
    Sample low_, high_;
};

int compute_shifted_arc(Differencing& work, int index, double shift, OrbitVector& orbit2) {
    FitPoint shifted = work.point;
    shifted.parameter(work.problem.parameters, index) += shift;
    return compute_arc(work.problem, shifted, orbit2);
}

bool moved_too_far(const Differencing& work) {
    const std::vector<ObservationRecord>& arc = work.problem.arc;
    for (size_t i = 0; i < arc.size(); ++i)
        if (!(vec3_distance(arc[i].obj_posn, work.nominal_positions[i]) <= kGreatestRelativeShift * arc[i].r))
            return true;
    return false;
}

/// The values with the parameter lowered by the trial's delta, which is halved until that works.
std::optional<FitValues> evaluate_below(Differencing& work, Trial& trial) {
    integration_control.caption = format_text("Evaluating %d of %d : iter %d   ", trial.index + 1,
                                              work.problem.parameters.count, trial.number);
    for (int attempt = 0; attempt < kMaxHalvings; ++attempt) {
        if (debug_level >= kTrialDebugLevel)
            debug_log("About to set locs #2: delta_val %f\n", trial.delta);
        OrbitVector orbit2;
        const int status = compute_shifted_arc(work, trial.index, -trial.delta, orbit2);
        if (debug_level >= kTrialDebugLevel)
            debug_log("Second set done: %d\n", status);
        if (status == 0 && !moved_too_far(work))
            return read_fit_values(work.problem, orbit2);
        if (status == kKeyPressed || status == kDeadlinePassed)
            break;
        trial.delta /= 2;
        partial_deltas[trial.index] /= 2;
    }
    return std::nullopt;
}

int compute_arc_above(Differencing& work, const Trial& trial) {
    overwrite_at(integration_control.caption, 0, "Reverse   ");
    OrbitVector orbit2;
    const int status = compute_shifted_arc(work, trial.index, trial.delta, orbit2);
    if (status == kKeyPressed)
        debug_log("Interrupted full step\n");
    else if (status != 0)
        debug_log("Symmetric fail : %d\n", status);
    return status;
}

void store_element_partials(Differencing& work, const Trial& trial, const FitValues& below) {
    const StatsVector difference = stats_difference(elements_to_stats_vector(below.elements),
                                                    elements_to_stats_vector(work.nominal.elements));
    for (int stat = 0; stat < kElementStatCount; ++stat)
        work.partials.elements[stat][trial.index] = difference[stat] / trial.delta;
    for (size_t i = 0; i < below.constraint_residuals.size(); ++i)
        work.partials.constraints[i][trial.index] =
            (below.constraint_residuals[i] - work.nominal.constraint_residuals[i]) / trial.delta;
}

/// From two sets of residuals that lie `width` apart in the parameter. Sets the trial's change.
void store_observation_partials(Differencing& work, Trial& trial, std::span<const SigmaResiduals> below,
                                std::span<const SigmaResiduals> above, double width) {
    double largest = 0;
    for (size_t i = 0; i < below.size(); ++i) {
        const SigmaResiduals difference{below[i].first - above[i].first, below[i].second - above[i].second};
        work.partials.observations[i].first[trial.index] = difference.first / width;
        work.partials.observations[i].second[trial.index] = difference.second / width;
        if (!is_radar(work.problem.arc[i]))
            largest = std::max(largest, difference.chi_squared());
    }
    trial.change = std::sqrt(largest) + kChangeFloor;
}

int evaluate_trial(Differencing& work, Trial& trial) {
    const std::optional<FitValues> below = evaluate_below(work, trial);
    if (!below)
        return kNoPartials;
    store_element_partials(work, trial, *below);

    const int status_above = work.central ? compute_arc_above(work, trial) : 0;
    if (status_above == kKeyPressed)
        return kImprovementInterrupted;
    if (work.central && status_above == 0)
        store_observation_partials(work, trial, below->residuals, arc_residuals(work.problem),
                                   2 * trial.delta);
    else
        store_observation_partials(work, trial, below->residuals, work.nominal.residuals, trial.delta);
    if (work.log_deltas)
        debug_log("Iter %d, Change param %d: %f sigmas; delta %.3e (%.3e)\n", trial.number, trial.index,
                  trial.change - kChangeFloor, trial.delta, partial_deltas[trial.index]);
    return 0;
}

/// The default deltas, divided by the square of an arc of minutes, would take more halvings than are allowed
/// to come down to the distance of a low satellite.
double greatest_state_delta(const Differencing& work, int index) {
    const double shift = kGreatestRelativeShift * work.problem.arc.front().r;
    return index < 3 ? shift : shift / std::sqrt(work.reach_squared);
}

int differentiate_parameter(Differencing& work, int index) {
    double& base = partial_deltas[index];
    if (work.problem.parameters.is_mass(index))
        base = (std::fabs(work.point.asteroid_mass) / kMassStepDivisor + kLeastMassStep) * work.reach_squared;
    if (index < kStateParams)
        base = std::min(base, greatest_state_delta(work, index) * work.reach_squared);
    DeltaBrackets brackets;
    Trial trial{};
    for (int number = 0; number < kMaxEvaluations; ++number) {
        trial = {index, number, base / work.reach_squared};
        if (const int status = evaluate_trial(work, trial))
            return status;
        base = brackets.next_base(base, trial);
        if (trial.change > kLeastChange && trial.change < kGreatestChange)
            return 0;
    }
    debug_log("Ran over iteration limit! %s\n", work.problem.arc.front().packed_id);
    debug_log("Worst err %f sigmas\n", trial.change);
    return kCannotImprove;
}

}  // namespace

int compute_fit_partials(FitProblem& problem, const FitPoint& point, const FitValues& nominal,
                         FitPartials& partials) {
    const double first_jd = problem.arc.front().jd, last_jd = problem.arc.back().jd;
    Differencing work{problem,
                      point,
                      nominal,
                      partials,
                      /*nominal_positions=*/{},
                      std::max(square(problem.epoch - first_jd), square(problem.epoch - last_jd)),
                      symmetric_partials || last_jd - first_jd < kShortArcDays,
                      setting_as_int("DEBUG_DELTAS") != 0};
    for (const ObservationRecord& obs : problem.arc)
        work.nominal_positions.push_back(obs.obj_posn);
    partials.observations.resize(problem.arc.size());
    partials.constraints.resize(nominal.constraint_residuals.size());

    int status = 0;
    for (int index = 0; index < problem.parameters.count && status == 0; ++index) {
        status = differentiate_parameter(work, index);
        if (status != 0)  // a delta that has run away must not spoil the next fit too
            partial_deltas[index] = kDefaultPartialDeltas[index];
    }
    use_asteroid_mass(problem.parameters, point);
    return status;
}

void reset_partial_deltas() {
    partial_deltas = kDefaultPartialDeltas;
}

}  // namespace zelvanor
