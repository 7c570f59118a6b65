#include "lib/bodies/planet_cache.h"

#include <sys/mman.h>

#include <array>
#include <bit>
#include <memory>
#include <vector>

namespace zelvanor {
namespace {

// A force evaluation asks for several bodies at one time, and a repeated integration asks for the
// same times in the same order. So the answers for one time share a row, and rows are kept in the
// order of their first use: most requests find their row where the last one did, or just after
// it, and never touch the hash table.

constexpr unsigned kBodiesPerRow = 12;
constexpr size_t kMaxRows = size_t{1} << 18;
constexpr int kHashBits = 19;  // twice as many slots as rows
constexpr size_t kHashSlots = size_t{1} << kHashBits;

struct RowKey {
    std::uint64_t jd_bits = 0;
    std::uint32_t group = 0;  ///< which run of kBodiesPerRow body numbers

    bool operator==(const RowKey&) const = default;
};

struct Row {
    RowKey key;
    std::uint32_t known = 0;  ///< one bit per answer
    std::array<Vec3, kBodiesPerRow> answers{};
};

struct PlanetCache {
    std::vector<Row> rows;
    std::vector<std::uint32_t> slots;  ///< row number + 1, or 0; open addressing
    size_t last_row = 0;
    std::int64_t computed = 0;
} cache;

size_t first_slot(const RowKey& key) {
    constexpr std::uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
    const std::uint64_t mixed = (key.jd_bits ^ key.jd_bits >> 32) * kGoldenRatio + key.group;
    return mixed * kGoldenRatio >> (64 - kHashBits);
}

/// Faulting fresh rows in by small pages costs more than computing them. This is only a hint.
void ask_for_huge_pages(std::vector<Row>& rows) {
    constexpr size_t kHugePage = size_t{1} << 21;
    void* start = rows.data();
    size_t bytes = rows.capacity() * sizeof(Row);
    if (std::align(kHugePage, kHugePage, start, bytes))
        madvise(start, bytes, MADV_HUGEPAGE);
}

void start_afresh() {
    cache.rows.clear();
    cache.rows.reserve(kMaxRows);  // costs no memory until it is used
    ask_for_huge_pages(cache.rows);
    cache.slots.assign(kHashSlots, 0);
    cache.computed = 0;
}

size_t find_or_add_row(const RowKey& key) {
    if (cache.slots.empty() || cache.rows.size() == kMaxRows)
        start_afresh();
    size_t slot = first_slot(key);
    for (; cache.slots[slot] != 0; slot = (slot + 1) % kHashSlots)
        if (cache.rows[cache.slots[slot] - 1].key == key)
            return cache.slots[slot] - 1;
    cache.rows.emplace_back().key = key;
    cache.slots[slot] = static_cast<std::uint32_t>(cache.rows.size());
    return cache.rows.size() - 1;
}

Row& row_for(const RowKey& key) {
    const auto holds_key = [&key](size_t row) {
        return row < cache.rows.size() && cache.rows[row].key == key;
    };
    if (!holds_key(cache.last_row))
        cache.last_row = holds_key(cache.last_row + 1) ? cache.last_row + 1 : find_or_add_row(key);
    return cache.rows[cache.last_row];
}

/// Null when the answer cannot be computed; that is not remembered.
const Vec3* stored_answer(int body, double jd) {
    // Velocities are renumbered so that the planets' fall into one row, as their positions do.
    constexpr unsigned kVelocityShift = kBodiesPerRow - kVelocityBodyOffset % kBodiesPerRow;
    const unsigned number =
        static_cast<unsigned>(body - 1) + (body >= kVelocityBodyOffset ? kVelocityShift : 0);
    const unsigned place = number % kBodiesPerRow;
    Row& row = row_for({std::bit_cast<std::uint64_t>(jd), number / kBodiesPerRow});
    if (!(row.known >> place & 1)) {
        const std::optional<Vec3> answer = compute_planet_position(body, jd);
        if (!answer)
            return nullptr;
        row.answers[place] = *answer;
        row.known |= 1U << place;
        ++cache.computed;
    }
    return &row.answers[place];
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
    Row& row = row_for({std::bit_cast<std::uint64_t>(jd), 0});
    for (std::uint32_t missing = bodies >> kMercury & kPlaces & ~row.known; missing != 0;
         missing &= missing - 1)
        stored_answer(std::countr_zero(missing) + kMercury, jd);
    return std::span(row.answers).first<kMoon>();
}

EarthAndMoon earth_moon_posn(double jd) {
    return earth_and_moon(jd, 0);
}

EarthAndMoon earth_moon_vel(double jd) {
    return earth_and_moon(jd, kVelocityBodyOffset);
}

std::int64_t planet_positions_computed() {
    return cache.computed;
}

void release_planet_cache() {
    cache = PlanetCache{};
    release_planet_source();
}

}  // namespace zelvanor
