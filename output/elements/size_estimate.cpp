/*
 * Turns an absolute magnitude into a worded range of diameters, choosing the unit by size and
 * rounding each end on its own.
 */
#include "output/elements/size_estimate.h"

#include <algorithm>
#include <cmath>

#include "lib/support/numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

/// The roundest number within a tenth of `size`.
long round_size(double size) {
    constexpr double kLargestSize = 1e15;
    const long whole = saturating_int<long>(std::min(size, kLargestSize));
    for (long step = 10'000'000; step >= 10; step /= 10) {
        const long rounded = (whole + step / 2) / step * step;
        if (std::fabs(static_cast<double>(rounded) - size) < 0.1 * size)
            return rounded;
    }
    return whole;
}

}  // namespace

std::string size_estimate_text(double abs_mag) {
    // Magnitude 24 gives 0.094 km, or 94 meters. Five times the albedo divides the diameter by the
    // root of 5, giving 42, and the text reads "40 to 100 meters".
    const double km = 940 * std::pow(10., (4 - abs_mag) / 5);
    double larger = km;
    const char* unit = "km";
    if (km < 0.004) {
        larger = km * 100'000;
        unit = "cm";
    } else if (km < 4) {
        larger = km * 1000;
        unit = "meters";
    }
    return format_text("Size is probably %ld to %ld %s", round_size(larger / std::sqrt(5.)),
                       round_size(larger), unit);
}

}  // namespace zelvanor
