#pragma once
/// Herget's method (1965, AJ 70, 1): an orbit is fixed by the object's distances at the two ends of the arc,
/// and the observations in between say how to correct those.

#include <span>
#include <string_view>

#include "lib/orbits/state_vector.h"
#include "obs/observation.h"

namespace zelvanor {

enum HergetStatus : int {
    kHergetNoVaisalaSolution = 1,
    kHergetTooFewObservations = -1,
    kHergetTransferFailed = -2,
    kHergetResidualsFailed = -3,
    kHergetR1TransferFailed = -5,
    kHergetR1ResidualsFailed = -6,
    kHergetR2TransferFailed = -7,
    kHergetR2ResidualsFailed = -8,
    kHergetSingular = -9,
};

/// Distances from the observer at the two ends of the arc, or changes of them; AU.
struct EndDistances {
    double r1 = 0;
    double r2 = 0;
};

/// The longest arc, in days, that two distances of at least `distance` AU can describe.
double herget_arc_limit(double distance);

/// Sets `orbit` (at the first included observation) and the residuals for the distances r1 and r2. The second
/// applies to the last observation within `herget_arc_limit`. Returns 0 or a `HergetStatus`.
///
/// `corrections`, when given, receives the Newton step for the two distances, at most a third of each, that
/// also heeds `constraints`; the residuals are then those of a trial, until the next call without it.
///
/// A negative r1 asks for a Väisälä orbit instead: -r1 AU from the Sun at both ends. `corrections` then
/// receives the two distances from the observer.
int herget_step(std::span<ObservationRecord> observations, double r1, double r2, OrbitVector& orbit,
                EndDistances* corrections = nullptr, std::string_view constraints = {});

/// A step at `distances` with its corrections applied to them, and the orbit for the corrected pair.
int corrected_herget_step(std::span<ObservationRecord> observations, EndDistances& distances,
                          OrbitVector& orbit, std::string_view constraints = {});

}  // namespace zelvanor
