#pragma once
/// Where an integrated orbit goes below the surface of the Sun, a planet or the Moon. States are
/// heliocentric, ecliptic J2000, in AU and AU/day; times are JDs in TT.

#include <optional>

#include "lib/orbits/state_vector.h"

namespace zelvanor {

/// The object passes below a body's surface, in the direction in which the integration runs: an impact
/// when time runs forward, the object's launch when it runs back.
struct SurfaceContact {
    int body = 0;   ///< from the Sun (0) to the Moon (10)
    double jd = 0;  ///< of the crossing, to a millisecond
};

/// One step of an integration, from `t0` to `t1` (which may come first).
struct IntegrationStepPath {
    double t0 = 0;
    double t1 = 0;
    StateVector start;
    StateVector end;
    /// The state at a time between the two, as the integrator reaches it in one step from `start`.
    StateVector (*state_at)(const void* context, double jd) = nullptr;
    const void* context = nullptr;
};

/// The first crossing of a surface within the step, if any: of the Earth's at `earth_height` metres above
/// its ellipsoid, of the other bodies' figures. An object that is below a surface at `t0` meets it there.
/// Jupiter and Saturn stand for the barycentres of their systems, and their satellites are left out.
std::optional<SurfaceContact> surface_contact_in_step(const IntegrationStepPath& step, double earth_height);

/// Metres above the figure of body 0 to 10 of the point `offset` (AU, ecliptic J2000) from its centre.
double altitude_above_figure(int body, double jd, const Vec3& offset);

}  // namespace zelvanor
