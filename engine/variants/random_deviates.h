#pragma once
/// The one stream of random numbers of a run. It is never reseeded, so the same commands give the same
/// variants on every machine.

#include <cstdint>
#include <optional>

namespace zelvanor {

/// PCG32, variant XSH-RR (O'Neill 2014, Harvey Mudd College report HMC-CS-2014-0905).
struct RandomStream {
    std::uint64_t state = 314159265;
    std::uint64_t increment = 358979323;
    std::optional<double> spare_gaussian;

    std::uint32_t next();
};
inline RandomStream random_stream;

/// Uniform in [0, 1), from two outputs of the stream.
double rand_uniform();

/// A standard normal deviate.
double rand_gaussian();

}  // namespace zelvanor
