#pragma once
/// Carrying an orbit from one time to another under the force model. Times are JDs in TT.

#include <optional>
#include <string>

#include "engine/dynamics/extended_state.h"
#include "engine/dynamics/surface_contact.h"

namespace zelvanor {

/// Any value other than the first two selects Prince-Dormand.
enum IntegrationMethod : int {
    kFehlberg45 = 0,
    kSymplectic6 = 1,  ///< fixed steps, without error control
    kPrinceDormand87 = 2,
};
inline int integration_method = kFehlberg45;

/// The bound on the error of one step, in AU and AU/day.
inline double integration_tolerance = 1e-12;

/// The times that may be integrated to (setting TIME_RANGE).
struct JdRange {
    double first = 77432.5;
    double last = 4277757.5;

    bool contains(double jd) const { return jd >= first && jd <= last; }
};
inline JdRange allowed_jd_range;

/// How a caller steers the integrations that run on its behalf.
struct IntegrationControl {
    bool stop_on_hit = false;       ///< end an integration when the object hits or grazes a body
    double deadline = 0;            ///< by `processor_seconds`; 0 for none
    bool show_progress = true;      ///< long integrations show a panel and look at the keyboard
    double keys_ignored_until = 0;  ///< by `processor_seconds`
    std::string caption;            ///< the first line of that panel
};
inline IntegrationControl integration_control;

/// Whether a key is waiting, and no longer ignored.
bool user_has_lost_patience();

/// A key brings the deadline, if there is one, forward to now.
bool deadline_has_passed();

/// A positive status holds the `UnreasonableOrbitFlags` of a state that was reached.
enum IntegrationStatus : int {
    kIntegrationDone = 0,
    kUnreasonableStart = -1,
    kDeadlinePassed = -3,
    kHitBody = -4,     ///< see `body_proximity`
    kKeyPressed = -5,  ///< the key stays pending
    kNoUsableStep = -6,
    kOutsideAllowedTimes = -7,  ///< the user has been told
};

/// Integrates from `t0` to `t1` and returns an `IntegrationStatus`. After a failure the orbit is that of
/// the last step taken. `perturber_mask` is the same on return, whatever the automatic choice did.
/// The settings FIXED_STEPSIZE, MIN_STEPSIZE and ENCKE apply.
int propagate_orbit(ExtendedOrbit& orbit, long double t0, long double t1);

int propagate_orbit_double(OrbitVector& orbit, double t0, double t1);

/// An orbit at a time: a point known to lie on the object's path.
struct OrbitAt {
    double jd = 0;  ///< TT
    OrbitVector orbit{};
};

/// What an integration looks out for besides its own work.
struct SurfaceWatch {
    double earth_height = 0;  ///< metres above the ellipsoid at which the Earth's surface lies
    /// The first crossing on the way. Once there is one, no other is looked for.
    std::optional<SurfaceContact> contact{};
    /// Where the path is known, such as the orbit at its epoch. Steps taken without error control (the
    /// symplectic method, FIXED_STEPSIZE) stray from the path, near a body above all: under them the path
    /// is retraced from here (or else from the start) by an integration that keeps to the error bound, and
    /// watched along that. The origin then moves on to the end.
    std::optional<OrbitAt> origin{};
};

/// The same integration, with the same states, that also notes where the object first passes below the
/// surface of the Sun, a planet or the Moon, even between the points at which the force model looks. Under
/// steps without error control the path is retraced (see `SurfaceWatch::origin`), and when the run went well
/// but the retrace failed, its failure is the result.
int propagate_orbit_double(OrbitVector& orbit, double t0, double t1, SurfaceWatch& watch);

/// Starts afresh the counts of steps that span integrations (for the clock, the keyboard and the panel), and
/// lets a refusal of disallowed times be told at once.
void release_propagation_history();

}  // namespace zelvanor
