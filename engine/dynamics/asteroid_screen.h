#pragma once
/// The file "bc405pre.dat": for every chunk of the asteroid ephemeris, roughly where each asteroid is at
/// the start of that chunk's 40 days. Chunks are computed when first needed; zeros mark the others.

#include <array>
#include <cstdint>
#include <vector>

#include "lib/bodies/asteroid_ephemeris.h"
#include "lib/support/files.h"

namespace zelvanor {

inline constexpr double kScreenUnitsPerAu = 1000;

/// Heliocentric, ecliptic J2000.
using ScreenPosition = std::array<std::int16_t, 3>;
ScreenPosition to_screen_position(const Vec3& position);

class AsteroidScreen {
public:
    /// Makes the file anew when it is missing or belongs to another ephemeris. False, after a message,
    /// when that fails.
    bool open(const AsteroidFileLayout& layout);

    /// Loads the two chunks around a time, for `is_near`.
    void move_to(double jd);

    /// Whether the object is within `reach` screen units of the box that the asteroid crosses in 40 days.
    bool is_near(int asteroid, const ScreenPosition& object, int reach) const;

private:
    using Chunk = std::vector<ScreenPosition>;
    static constexpr int kNoChunk = -2;  // not the neighbour of any

    Chunk load_chunk(int chunk);

    AsteroidFileLayout layout_;
    File file_;
    int first_chunk_ = kNoChunk;
    Chunk start_;
    Chunk end_;
};

}  // namespace zelvanor
