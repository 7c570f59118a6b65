#include "lib/support/interpolation.h"

#include <algorithm>
#include <cmath>

#include "lib/support/numbers.h"

namespace zelvanor {

CubicValue cubic_table_interpolate(std::span<const double> table, double index) {
    const int count = static_cast<int>(table.size());
    if (count < 4)
        return {};
    const int interval = saturating_int(std::floor(index));
    const int k = std::clamp(interval, 1, count - 3);
    const double u = index - k;
    const double rise = table[k + 1] - table[k];
    const double start_slope = (table[k + 1] - table[k - 1]) / 2;
    const double end_slope = (table[k + 2] - table[k]) / 2;
    const double quadratic = 3 * rise - 2 * start_slope - end_slope;
    const double cubic = start_slope + end_slope - 2 * rise;

    CubicValue result{table[k] + u * (start_slope + u * (quadratic + u * cubic)), TablePlace::kInterior};
    if (interval < 0 || interval >= count - 1)
        result.place = TablePlace::kOutside;
    else if (interval != k)
        result.place = TablePlace::kEndInterval;
    return result;
}

ValueAndSlope lagrange_table_interpolate(std::span<const double> table, double index, int points) {
    const int count = static_cast<int>(table.size());
    points = std::clamp(points, 0, count);
    const int first = std::clamp(saturating_int(std::floor(index - points / 2.0) + 1), 0, count - points);
    const double x = index - first;
    ValueAndSlope sum;
    for (int i = 0; i < points; ++i) {
        ValueAndSlope basis{1, 0};
        for (int j = 0; j < points; ++j)
            if (j != i)
                basis = {basis.value * (x - j) / (i - j), (basis.slope * (x - j) + basis.value) / (i - j)};
        sum.value += table[first + i] * basis.value;
        sum.slope += table[first + i] * basis.slope;
    }
    return sum;
}

}  // namespace zelvanor
