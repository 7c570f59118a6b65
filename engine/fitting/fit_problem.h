#pragma once
/// What a least-squares step adjusts, and what it computes from a trial orbit.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/fitting/element_stats.h"
#include "engine/fitting/residuals.h"

namespace zelvanor {

/// The fitted parameters are the first `count` of the orbit vector, except that an asteroid's mass, when
/// there is one, is the seventh.
struct FitParameters {
    int count = kStateParams;
    double* asteroid_mass = nullptr;  ///< its entry in the list of masses

    bool is_mass(int index) const { return asteroid_mass && index == kStateParams; }
};

/// The parameters that a constraint text of `full_improvement` asks for; nothing for a bad "np=".
std::optional<FitParameters> choose_fit_parameters(const OrbitVector& orbit, std::string_view constraints);

/// One value for each fitted parameter.
using ParameterVector = OrbitVector;

/// A place in the space of the parameters.
struct FitPoint {
    OrbitVector orbit{};
    double asteroid_mass = 0;

    double& parameter(const FitParameters& parameters, int index) {
        return parameters.is_mass(index) ? asteroid_mass : orbit[index];
    }
};

struct FitProblem {
    FitParameters parameters;
    /// A copy of the observations from the first to the last included one, for trial orbits to work on.
    std::vector<ObservationRecord> arc;
    double epoch = 0;
    double epoch2 = 0;             ///< of the elements
    std::string_view constraints;  ///< empty when there are none, or they do not apply
    int center = 0;                ///< of the elements
    StateVector center_state{};    ///< at `epoch2`
    /// Those of the starting orbit. An ellipse's axes turn with the apparent motion, and that must not be
    /// taken for a change of the residuals.
    std::vector<ErrorEllipse> ellipses{};
};

/// Everything that depends on the parameters.
struct FitValues {
    std::vector<SigmaResiduals> residuals;  ///< for each observation of the arc; zeros for an excluded one
    std::vector<double> constraint_residuals;
    ElementsRecord elements;  ///< in the frame of the output
};

/// Puts the point's asteroid mass, if one is fitted, into the force model.
void use_asteroid_mass(const FitParameters& parameters, const FitPoint& point);

/// `set_locs_extended` on the arc, with a collision during the arc counted as a failure.
int compute_arc(FitProblem& problem, const FitPoint& point, OrbitVector& orbit2);

/// Sets the centre and the ellipses from the computed arc of the starting orbit and its `orbit2`.
void fix_fit_frames(FitProblem& problem, const OrbitVector& orbit2);

std::vector<SigmaResiduals> arc_residuals(const FitProblem& problem);

/// The values for the point that the arc was last computed for.
FitValues read_fit_values(FitProblem& problem, const OrbitVector& orbit2);

}  // namespace zelvanor
