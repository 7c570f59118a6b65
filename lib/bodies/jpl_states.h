#pragma once
/// Positions and velocities from a JPL ephemeris, in the file's own frame (the J2000 equator) at a
/// Julian Day in its own time scale (TDB).

#include <limits>

#include "lib/bodies/jpl_file.h"
#include "lib/frames/vector3.h"

namespace zelvanor {

/// JPL's numbers for targets and centres. 1 to 9 are Mercury to Pluto.
enum JplBody : int {
    kJplEarth = 3,
    kJplMoon = 10,
    kJplSun = 11,
    kJplSolarSystemBarycentre = 12,
    kJplEarthMoonBarycentre = 13,
    // Targets that need no centre, and keep the file's units.
    kJplNutations = 14,
    kJplLibrations = 15,
    kJplLunarMantle = 16,
    kJplTtMinusTdb = 17,
};

enum class JplStatus {
    kOk = 0,
    kOutsideSpan = -1,
    kRecordMissing = -2,  ///< the file is cut short
    kItemAbsent = -3,
    kBadBody = -5,
};

/// How many derivatives to compute.
enum class JplOrder { kNone = 0, kPosition = 1, kVelocity = 2, kAcceleration = 3 };

/// In AU and days for bodies. What was not asked for, or an item does not have, is 0.
struct JplState {
    Vec3 position;
    Vec3 velocity;
    Vec3 acceleration;
};

struct JplResult {
    JplStatus status = JplStatus::kOk;
    JplState state = {};
};

/// An open file, and what successive evaluations can share.
struct JplEphemeris {
    JplFile file;

    /// The record that covers `jd`, and how far through it that lies.
    struct Cursor {
        double jd = std::numeric_limits<double>::quiet_NaN();
        double fraction = 0;
        size_t index = 0;
        std::span<const double> record;
        std::vector<double> buffer;
    } cursor = {};

    /// The Sun at the cursor's time.
    JplState sun = {};
    JplOrder sun_order = JplOrder::kNone;
};

/// One JplItem as it is tabulated; for a planet, less the Sun's state unless `barycentric` is set.
JplResult jpl_interpolate(JplEphemeris& ephemeris, double jd, int item, JplOrder order, bool barycentric);

/// The positions of items 0 to 9 as `jpl_interpolate` gives them about the Sun, but sharing the work.
JplStatus jpl_planet_positions(JplEphemeris& ephemeris, double jd, std::span<Vec3, kJplMoon> positions);

/// The state of one JplBody relative to another.
JplResult jpl_body_state(JplEphemeris& ephemeris, double jd, int target, int centre, JplOrder order);

}  // namespace zelvanor
