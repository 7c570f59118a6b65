#pragma once
/// Kepler's equation for elliptic, near-parabolic and hyperbolic orbits. Angles are in radians.

namespace zelvanor {

/// The eccentric anomaly E with M = E - e sin E for `ecc` <= 1, keeping the whole turns of
/// `mean_anomaly`; the hyperbolic anomaly H with M = e sinh H - H for `ecc` > 1. Good to 1e-12.
/// Always returns; arguments that are not finite give NaN.
double solve_kepler_equation(double ecc, double mean_anomaly);

/// As `solve_kepler_equation`, but answers a mean anomaly of 0 without iterating.
double eccentric_anomaly_or_zero(double ecc, double mean_anomaly);

/// E - e sin E for `ecc` <= 1 and e sinh H - H above, free of the cancellation that the plain
/// formulas suffer near the perihelion of a nearly parabolic orbit.
double mean_from_eccentric_anomaly(double ecc, double anomaly);

}  // namespace zelvanor
