#pragma once
/// A request worked out: who observes, when, and which options apply. It stays the same for a whole run.

#include <span>
#include <string>
#include <vector>

#include "obs/stations/station_record.h"
#include "output/ephemeris/ephemeris.h"
#include "output/ephemeris/step_schedule.h"

namespace zelvanor {

struct EphemerisPlan {
    const EphemerisRequest& request;
    EphemerisType type = EphemerisType::kObservables;
    EphemerisOptions options = 0;           ///< those that apply to this type, observer and set of orbits
    std::span<const OrbitVector> orbits{};  ///< those that the options need
    StepSchedule steps{};

    std::string code{};       ///< the first three characters of the location
    std::string packed_id{};  ///< of the first observation
    std::string note{};       ///< "(code) station: object"
    bool observer_known = false;
    StationRecord observer{};
    std::vector<StationRecord> group{};  ///< when not empty, the best of these observes at each step
    /// Metres above the ellipsoid at which the object meets the Earth: COLLISION_ALTITUDE, as for the
    /// IMPACT and LAUNCH times of the elements.
    double earth_surface_height = 0;

    /// True when any of the switches is on.
    bool has(EphemerisOptions switches) const { return (options & switches) != 0; }
};

/// For a request with a usable step text, which must outlive the plan.
EphemerisPlan make_ephemeris_plan(const EphemerisRequest& request);

}  // namespace zelvanor
