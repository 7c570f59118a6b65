#pragma once
/// Small arithmetic helpers.

#include <limits>
#include <span>

namespace zelvanor {

template <typename T>
constexpr T square(T value) {
    return value * value;
}

template <typename T>
constexpr T cube(T value) {
    return value * value * value;
}

/// c[0] + c[1] x + c[2] x^2 + ...
constexpr double polynomial_value(std::span<const double> coefficients, double x) {
    double sum = 0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
        sum = sum * x + *c;
    return sum;
}

/// Truncates toward zero like a cast, but a value beyond the type's range gives the nearest limit and
/// NaN gives 0, where the cast would be undefined.
template <typename Integer = int>
constexpr Integer saturating_int(long double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<long double>(Limits::max()))
        return Limits::max();
    if (value > static_cast<long double>(Limits::min()))
        return static_cast<Integer>(value);
    return value < 0 ? Limits::min() : 0;
}

/// The remainder in [0, divisor), for a positive divisor.
template <typename Integer>
constexpr Integer floor_mod(Integer value, Integer divisor) {
    const Integer remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

/// The quotient rounded toward minus infinity, for a positive divisor.
template <typename Integer>
constexpr Integer floor_div(Integer value, Integer divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

}  // namespace zelvanor
