#include "lib/orbits/kepler.h"

#include <algorithm>
#include <cmath>

#include "lib/frames/angles.h"
#include "lib/support/constants.h"

namespace zelvanor {
namespace {

constexpr double kTolerance = 1e-12;
constexpr double kFinestTolerance = 1e-14;
constexpr double kHighEccentricity = 0.9;
constexpr double kNearlyParabolic = 0.1;  // |1 - e| below which the plain equation loses digits
constexpr int kMaxIterations = 60;        // a dozen suffice; the limit is for overflow

/// x - sin x, or sinh x - x, for |x| < 1, by the Taylor series.
double cubic_excess(double x, bool hyperbolic) {
    const double ratio = hyperbolic ? x * x : -x * x;
    double term = x * x * x / 6;
    double sum = term;
    for (int k = 4; std::fabs(term) > 1e-17 * std::fabs(sum); k += 2) {
        term *= ratio / (k * (k + 1));
        sum += term;
    }
    return sum;
}

double solve_moderate_ellipse(double ecc, double mean_anomaly) {
    double anomaly = std::atan2(std::sin(mean_anomaly), std::cos(mean_anomaly) - ecc);
    for (int i = 0; i < kMaxIterations; ++i) {
        const double step =
            (anomaly - ecc * std::sin(anomaly) - mean_anomaly) / (1 - ecc * std::cos(anomaly));
        anomaly -= step;
        if (!(std::fabs(step) > kTolerance))
            break;
    }
    return anomaly;
}

/// A first guess for a positive mean anomaly. Near perihelion the equation is close to
/// M = |1 - e| E + E^3 / 6, and the guess comes from whichever term dominates.
double eccentric_orbit_guess(double ecc, double mean_anomaly) {
    if (ecc > 1 && mean_anomaly / ecc > 3)
        return std::log(mean_anomaly / ecc) + 0.85;
    if (ecc <= 1 && mean_anomaly >= kPi / 3)
        return mean_anomaly;
    const double gap = std::fabs(1 - ecc);
    const double linear = mean_anomaly / gap;
    return linear * linear > 6 * gap ? std::cbrt(6 * mean_anomaly) : linear;
}

/// dM/dE, in a form that keeps its digits when both E and 1 - e are small.
double mean_anomaly_slope(double ecc, double anomaly) {
    const double half = ecc > 1 ? std::sinh(anomaly / 2) : std::sin(anomaly / 2);
    return std::fabs(1 - ecc) + 2 * ecc * half * half;
}

double solve_eccentric_orbit(double ecc, double mean_anomaly) {
    if (mean_anomaly == 0)
        return 0;
    const double target = std::fabs(mean_anomaly);
    const double tolerance = std::clamp(kTolerance * std::fabs(1 - ecc), kFinestTolerance, kTolerance);
    double anomaly = eccentric_orbit_guess(ecc, target);
    for (int i = 0; i < kMaxIterations; ++i) {
        const double step =
            (mean_from_eccentric_anomaly(ecc, anomaly) - target) / mean_anomaly_slope(ecc, anomaly);
        anomaly -= step;
        if (!(std::fabs(step) > tolerance))
            break;
    }
    return std::copysign(anomaly, mean_anomaly);
}

}  // namespace

double mean_from_eccentric_anomaly(double ecc, double anomaly) {
    const double gap = std::fabs(1 - ecc);
    if (gap < kNearlyParabolic && std::fabs(anomaly) < 1)
        return gap * anomaly + ecc * cubic_excess(anomaly, ecc > 1);
    return ecc > 1 ? ecc * std::sinh(anomaly) - anomaly : anomaly - ecc * std::sin(anomaly);
}

double solve_kepler_equation(double ecc, double mean_anomaly) {
    const double reduced = ecc > 1 ? mean_anomaly : angle_minus_pi_to_pi(mean_anomaly);
    const double whole_turns = mean_anomaly - reduced;
    return whole_turns + (ecc < kHighEccentricity ? solve_moderate_ellipse(ecc, reduced)
                                                  : solve_eccentric_orbit(ecc, reduced));
}

double eccentric_anomaly_or_zero(double ecc, double mean_anomaly) {
    return mean_anomaly == 0 ? 0 : solve_kepler_equation(ecc, mean_anomaly);
}

}  // namespace zelvanor
