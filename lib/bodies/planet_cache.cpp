#include "lib/bodies/planet_cache.h"

#include <bit>
#include <utility>

#include "lib/bodies/answer_table.h"

namespace zelvanor {
namespace {

struct PlanetCache {
    /// Positions that a force evaluation asks for together. 64 MB: a century of an Earth-crosser.
    AnswerTable<kMoon, size_t{1} << 18> planets;
    /// Some sixty out of 300 act at a time, and then 80 MB hold twenty years.
    AnswerTable<1, size_t{1} << 21> asteroids;
    /// Velocities, and the barycentre of the solar system. 20 MB.
    AnswerTable<1, size_t{1} << 19> others;
} cache;

/// However long the run, the cache takes no more memory than this.
constexpr size_t kMostCacheBytes = size_t{256} << 20;
static_assert(decltype(cache.planets)::kMostBytes + decltype(cache.asteroids)::kMostBytes +
                  decltype(cache.others)::kMostBytes <
              kMostCacheBytes);

/// Null when the answer cannot be computed; that is not remembered.
template <typename Table>
const Vec3* answer_in_table(Table& table, int first_body, int body, double jd) {
    typename Table::Row& row = table.row_for(first_body, jd);
    const int place = body - first_body;
    if (!(row.known >> place & 1)) {
        const std::optional<Vec3> answer = compute_planet_position(body, jd);
        if (!answer)
            return nullptr;
        row.answers[place] = *answer;
        row.known |= 1U << place;
        ++table.n_answers;
    }
    return &row.answers[place];
}

const Vec3* stored_answer(int body, double jd) {
    if (body <= kMoon)
        return answer_in_table(cache.planets, kMercury, body, jd);
    if (is_asteroid_body(body))
        return answer_in_table(cache.asteroids, body, body, jd);
    return answer_in_table(cache.others, body, body, jd);
}

/// `offset` is 0 for positions and kVelocityBodyOffset for velocities.
EarthAndMoon earth_and_moon(double jd, int offset) {
    return split_barycentre(get_cached_planet_position(kEarthMoonBarycentre + offset, jd),
                            get_cached_planet_position(kMoon + offset, jd));
}

}  // namespace

std::optional<Vec3> find_cached_planet_position(int body, double jd) {
    const int offset = body >= kVelocityBodyOffset ? kVelocityBodyOffset : 0;
    if (body - offset <= kSun)
        return Vec3{};
    if (body - offset == kHeliocentricEarth)
        return earth_and_moon(jd, offset).earth;
    if (body - offset == kHeliocentricMoon)
        return earth_and_moon(jd, offset).moon;
    if (const Vec3* answer = stored_answer(body, jd))
        return *answer;
    return std::nullopt;
}

Vec3 get_cached_planet_position(int body, double jd) {
    return find_cached_planet_position(body, jd).value_or(Vec3{});
}

PlanetPositions get_cached_planet_positions(std::uint32_t bodies, double jd) {
    constexpr std::uint32_t kPlaces = (1U << kMoon) - 1;
    auto& row = cache.planets.row_for(kMercury, jd);
    std::uint32_t missing = bodies >> kMercury & kPlaces & ~row.known;
    if (missing == kPlaces && compute_all_planet_positions(jd, row.answers)) {
        row.known = std::exchange(missing, 0);
        cache.planets.n_answers += kMoon;
    }
    for (; missing != 0; missing &= missing - 1)
        stored_answer(std::countr_zero(missing) + kMercury, jd);
    return row.answers;
}

EarthAndMoon earth_moon_posn(double jd) {
    return earth_and_moon(jd, 0);
}

EarthAndMoon earth_moon_vel(double jd) {
    return earth_and_moon(jd, kVelocityBodyOffset);
}

std::int64_t planet_positions_computed() {
    return cache.planets.n_answers + cache.asteroids.n_answers + cache.others.n_answers;
}

void release_planet_cache() {
    cache = PlanetCache{};
    release_planet_source();
}

}  // namespace zelvanor
