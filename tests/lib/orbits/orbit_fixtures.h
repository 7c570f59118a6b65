#pragma once

#include "lib/orbits/elements.h"
#include "lib/support/constants.h"

namespace zelvanor {

/// A complete heliocentric orbit with its perihelion at time 0; angles in degrees.
inline ElementsRecord make_test_orbit(double q, double ecc, double incl, double node, double arg_per) {
    ElementsRecord orbit;
    orbit.q = q;
    orbit.ecc = ecc;
    orbit.incl = incl * kRadiansPerDegree;
    orbit.asc_node = node * kRadiansPerDegree;
    orbit.arg_per = arg_per * kRadiansPerDegree;
    finish_orbit_elements(orbit, kSolarGm);
    return orbit;
}

}  // namespace zelvanor
