/*
 * Turns a 64-bit state into 32-bit outputs, pairs of outputs into uniform numbers, and pairs of
 * uniform numbers into two normal deviates. The second deviate waits in the stream for the next
 * Gaussian call, which then draws nothing.
 */
#include "engine/variants/random_deviates.h"

#include <bit>
#include <cmath>
#include <utility>

#include "lib/support/constants.h"

namespace zelvanor {

std::uint32_t RandomStream::next() {
    constexpr std::uint64_t kMultiplier = 6364136223846793005;
    // The `| 1` makes the increment odd, which the generator's full period needs.
    const std::uint64_t old = std::exchange(state, state * kMultiplier + (increment | 1));
    return std::rotr(static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

double rand_uniform() {
    const std::uint64_t low = random_stream.next();
    const std::uint64_t high = random_stream.next();
    const double value = std::ldexp(static_cast<double>((high << 31) + (low >> 1)), -63);
    return std::fmin(value, std::nextafter(1., 0.));  // the top values round up to 1
}

// The method of Box and Muller, which makes two deviates at a time.
double rand_gaussian() {
    if (const std::optional<double> spare = std::exchange(random_stream.spare_gaussian, std::nullopt))
        return *spare;
    // Since 1 - u lies in (0, 1], the logarithm stays finite.
    const double radius = std::sqrt(-2 * std::log(1 - rand_uniform()));
    const double angle = kTwoPi * rand_uniform();
    random_stream.spare_gaussian = radius * std::sin(angle);
    return radius * std::cos(angle);
}

}  // namespace zelvanor
