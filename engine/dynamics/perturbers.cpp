#include "engine/dynamics/perturbers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "engine/dynamics/point_mass.h"
#include "lib/bodies/answer_table.h"
#include "lib/bodies/galilean_satellites.h"
#include "lib/bodies/planet_cache.h"
#include "lib/bodies/saturn_satellites.h"
#include "lib/frames/precession.h"
#include "lib/support/numbers.h"

namespace zelvanor {
namespace {

// Within these distances (AU) a system no longer acts as one point.
constexpr double kEarthSystemReach = 0.1;
constexpr double kGiantSystemReach = 0.3;

constexpr double kJupiterRadiusAu = 0.00047789450254521576;

constexpr SaturnSatellite kSaturnianSatellites[] = {SaturnSatellite::kTethys, SaturnSatellite::kDione,
                                                    SaturnSatellite::kRhea, SaturnSatellite::kTitan,
                                                    SaturnSatellite::kIapetus};

bool is_excluded(int body) {
    return (self_exclusion.excluded_bodies & perturber_bit(body)) != 0;
}

bool is_within(double reach, const Vec3& a, const Vec3& b) {
    return plain_dot(a - b, a - b) < square(reach);
}

/// From Jupiter's centre, in AU, ecliptic J2000.
std::array<Vec3, 4> galilean_offsets(double jd) {
    const Matrix3 to_date = ecliptic_precession_from_2000(jd_to_year(jd));
    std::array<Vec3, 4> offsets = galilean_satellite_positions(jd).satellites;
    for (Vec3& offset : offsets)
        offset = matrix3_apply_transpose(to_date, offset) * kJupiterRadiusAu;
    return offsets;
}

std::array<Vec3, std::size(kSaturnianSatellites)> saturnian_offsets(double jd) {
    std::array<Vec3, std::size(kSaturnianSatellites)> offsets;
    for (size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = saturn_satellite_position(jd, kSaturnianSatellites[i]);
    return offsets;
}

/// The satellite theories cost several times the rest of a force evaluation, and the integrations of a fit
/// ask for the same times again and again. Each time has one slot, which a later one may take over.
template <auto kOffsetsAt>
std::span<const Vec3> remembered_offsets(double jd) {
    constexpr int kSlotBits = 15;
    constexpr std::uint64_t kGoldenRatioHash = 0x9e3779b97f4a7c15;
    struct Slot {
        double jd;
        decltype(kOffsetsAt(jd)) offsets;
    };
    static std::array<Slot, 1 << kSlotBits> slots;
    Slot& slot = slots[std::bit_cast<std::uint64_t>(jd) * kGoldenRatioHash >> (64 - kSlotBits)];
    if (slot.jd != jd)
        slot = {jd, kOffsetsAt(jd)};
    return slot.offsets;
}

/// A body's pull on the Sun is the same for every object at that time, and a fit integrates a dozen orbits
/// through the same times. Places 0 to 8 hold the planets where the planet cache has them (the Earth's
/// barycentre among them), and the last two the Earth and the Moon apart. 37 MB at most.
constexpr int kEarthApart = kPluto, kMoonApart = kPluto + 1;
using PullTable = AnswerTable<kMoonApart + 1, size_t{1} << 17>;

struct RememberedPulls {
    PullTable table;
    std::int64_t planet_cache_releases = 0;  ///< when the positions that the pulls follow were taken
};
RememberedPulls remembered_pulls;

/// The pulls at one time, and the positions that they are worked out from.
struct PullSource {
    PullTable::Row& pulls;
    PlanetPositions positions;

    Perturber at_place(int body, double mass_ratio, const Vec3& position, int place) const {
        if (!(pulls.known >> place & 1)) {
            pulls.answers[place] = inverse_square(position);
            pulls.known |= 1U << place;
        }
        return {body, mass_ratio, position, pulls.answers[place]};
    }
    Perturber planet(int body, double mass_ratio) const {
        return at_place(body, mass_ratio, positions[body - kMercury], body - kMercury);
    }
};

PullTable::Row& pulls_at(double jd) {
    if (remembered_pulls.planet_cache_releases != planet_cache_releases())
        remembered_pulls = {PullTable{}, planet_cache_releases()};
    return remembered_pulls.table.row_for(0, jd);
}

/// Bodies away from the planets where the cache has them, whose pulls are worked out afresh.
Perturber unremembered(int body, double mass_ratio, const Vec3& position) {
    return {body, mass_ratio, position, inverse_square(position)};
}

void add_giant_with_satellites(PerturberList& list, int planet, const Vec3& barycentre, int first_satellite,
                               std::span<const Vec3> offsets) {
    const int count = static_cast<int>(offsets.size());
    Vec3 centre = barycentre;
    for (int i = 0; i < count; ++i)
        centre -= offsets[i] * (kMassRatios[first_satellite + i] / system_mass_ratio(planet));
    list.add(unremembered(planet, kMassRatios[planet], centre));
    for (int i = 0; i < count; ++i)
        if (const int satellite = first_satellite + i; !is_excluded(satellite))
            list.add(unremembered(satellite, kMassRatios[satellite], centre + offsets[i]));
}

EarthAndMoon earth_and_moon_apart(PlanetPositions positions) {
    return split_barycentre(positions[kEarthMoonBarycentre - kMercury], positions[kMoon - kMercury]);
}

void add_earth_system(PerturberList& list, bool moon_wanted, const PullSource& source, const Vec3& object) {
    if (!moon_wanted &&
        !is_within(kEarthSystemReach, source.positions[kEarthMoonBarycentre - kMercury], object))
        return list.add(source.planet(kEarth, kEarthMoonMassRatio));
    const EarthAndMoon apart = earth_and_moon_apart(source.positions);
    if (is_excluded(kMoon))
        return list.add(source.at_place(kEarth, kEarthMoonMassRatio, apart.earth, kEarthApart));
    list.add(source.at_place(kEarth, kMassRatios[kEarth], apart.earth, kEarthApart));
    list.add(source.at_place(kMoon, kMassRatios[kMoon], apart.moon, kMoonApart));
}

}  // namespace

PerturberList active_perturbers(PerturberMask mask, double jd, const Vec3& object) {
    const PerturberMask acting = mask & ~self_exclusion.excluded_bodies;
    const PerturberMask earth_and_moon = planet_with_moon(kEarth);
    PullTable::Row& pulls = pulls_at(jd);
    const PullSource source{
        pulls, get_cached_planet_positions(acting & earth_and_moon ? acting | earth_and_moon : acting, jd)};
    PerturberList list;
#pragma GCC unroll 9
    for (int planet = kMercury; planet <= kPluto; ++planet) {
        const Vec3& position = source.positions[planet - kMercury];
        if (!(acting & perturber_bit(planet)))
            continue;
        if (planet == kEarth)
            add_earth_system(list, mask & perturber_bit(kMoon), source, object);
        else if (planet == kJupiter && is_within(kGiantSystemReach, position, object))
            add_giant_with_satellites(list, planet, position, kIo, remembered_offsets<galilean_offsets>(jd));
        else if (planet == kSaturn && is_within(kGiantSystemReach, position, object))
            add_giant_with_satellites(list, planet, position, kTethys,
                                      remembered_offsets<saturnian_offsets>(jd));
        else
            list.add(source.planet(planet, system_mass_ratio(planet)));
    }
    if ((acting & earth_and_moon) == perturber_bit(kMoon))
        list.add(source.at_place(kMoon, kMassRatios[kMoon], earth_and_moon_apart(source.positions).moon,
                                 kMoonApart));
    return list;
}

void release_perturber_pulls() {
    remembered_pulls = {};
}

}  // namespace zelvanor
