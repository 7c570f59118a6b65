#include "lib/bodies/phase_function.h"

#include <cmath>

namespace zelvanor {

double hg_phase_magnitude(double phase_angle, double slope) {
    constexpr double kOppositionFloor = 1e-10;  // keeps the logarithm finite at zero phase
    const double log_tan = std::log(std::tan(phase_angle / 2) + kOppositionFloor);
    const double phi1 = std::exp(-3.33 * std::exp(0.63 * log_tan));
    const double phi2 = std::exp(-1.87 * std::exp(1.22 * log_tan));
    return -2.5 * std::log10((1 - slope) * phi1 + slope * phi2);
}

}  // namespace zelvanor
