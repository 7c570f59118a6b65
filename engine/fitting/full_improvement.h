#pragma once
/// The differential correction: one Gauss-Newton step of the least-squares fit.

#include <span>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

/// Take central differences for the partial derivatives even when the arc is long.
inline bool symmetric_partials = false;

/// After a fit, also compute the excluded observations before and after the arc.
inline bool final_locs_all_obs = true;

enum ImprovementStatus : int {
    kImproved = 0,
    kCannotImprove = -1,           ///< under three usable observations, or the partials did not settle
    kOrbitNotImprovable = -2,      ///< the orbit given is unreasonable
    kImprovementInterrupted = -4,  ///< the orbit given cannot be integrated, or a key was pressed
    kNoPartials = -8,
    kNoSolution = -10,        ///< the observations do not determine the parameters
    kBadParameterCount = -11  ///< "np=" is not from 1 to `n_orbit_params`
};

enum class SecondEpoch {
    kChoose = -1,  ///< `epoch_to_use`, unless there are constraints
    kAsGiven = 1,
};

/// Improves an orbit, given at `epoch`, to fit the included observations, which need a distance `r` from
/// an earlier `set_locs`. The constraints and the sigmas refer to the elements at `epoch2`.
///
/// `constraints` is a text for `evaluate_orbit_constraints`, or starts with one of
///   m=N    also fit the mass of asteroid N
///   np=N   fit only the first N parameters
///   R=D    hold the distance at the last included observation to D AU
///
/// Success sets the computed fields of the observations and everything in uncertainty.h, and writes
/// "covar.txt" and "covar.json". An `ImprovementStatus` other than that leaves the orbit and the
/// observations as they were. If the corrected orbit cannot be integrated it is kept, and the status is
/// that of `set_locs`. So after any status but 0 the caller should go back to its own copy.
int full_improvement(std::span<ObservationRecord> observations, OrbitVector& orbit, double epoch,
                     std::string_view constraints, SecondEpoch epoch_choice, double epoch2);

/// Forgets `eigenvects` and the step sizes that the partial derivatives have adapted to.
void reset_improvement_state();

}  // namespace zelvanor
