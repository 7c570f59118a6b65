/*
 * Blends two curves of fading with phase angle, weighted by the slope, and converts the result to
 * magnitudes.
 */
#include "lib/bodies/phase_function.h"

#include <cmath>

namespace zelvanor {

double hg_phase_function(double phase_angle, double slope) {
    constexpr double kOppositionAngle = 1e-10;
    if (phase_angle < kOppositionAngle)
        return 1;
    // One logarithm serves both powers of the tangent, 0.63 and 1.22.
    const double log_tangent = std::log(std::tan(phase_angle / 2));
    const double phi_1 = std::exp(-3.33 * std::exp(0.63 * log_tangent));
    const double phi_2 = std::exp(-1.87 * std::exp(1.22 * log_tangent));
    return (1 - slope) * phi_1 + slope * phi_2;
}

double hg_phase_magnitude(double phase_angle, double slope) {
    return -2.5 * std::log10(hg_phase_function(phase_angle, slope));
}

}  // namespace zelvanor
