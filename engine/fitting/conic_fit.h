#pragma once
/// A quick two-body fit, for searches that try thousands of orbits over many years. The
/// place of the central body, and what other bodies add to the motion, enter as a fixed displacement at each
/// observation. States are relative to the central body.

#include <vector>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

struct ConicSolution {
    StateVector state;  ///< at the epoch of the problem
    double chi_squared = 0;
};

struct ConicProblem {
    double epoch = 0;
    double gm = 0;
    /// In time order; those from `first_remote` on belong to one night far from the others.
    std::vector<ObservationRecord> observations;
    size_t first_remote = 0;
    /// Radians by which the remote night as a whole may be missed, for perturbations that are not known.
    double remote_slack = 0;
    std::vector<Vec3> displacements;  ///< one for each observation, in AU

    /// 1/a, in 1/AU.
    double inverse_axis_of(const StateVector& state) const;

    /// Takes the displacements of the first `count` observations from their `obj_posn`, which the full force
    /// model has computed for `state`.
    void calibrate(const StateVector& state, size_t count);

    /// Radians between the first remote observation and its two-body prediction.
    double remote_miss(const StateVector& state) const;

    /// The best state that a few Gauss-Newton steps from `start` meet.
    ConicSolution fit(const StateVector& start) const;

    /// The same with 1/a held, and without the remote night.
    ConicSolution fit_at_inverse_axis(const StateVector& start, double inverse_axis) const;
};

}  // namespace zelvanor
