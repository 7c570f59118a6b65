/*
 * Builds the list of point masses that pull on an object at one time. `fill_perturber_list` drops
 * the excluded bodies, fetches the planets in one call and walks them outward from Mercury, adding
 * each as a single point or, for a system close to the object, as a planet with its satellites.
 * The satellites of the giants come from static tables keyed by time, so repeated integrations
 * over the same steps skip the theories.
 */
#include "engine/dynamics/perturbers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "engine/dynamics/point_mass.h"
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

// In the order of the body numbers from `kTethys` on, because `add_giant_with_satellites` pairs
// offset i with body `first_satellite` + i.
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
    // The theory works in Jupiter radii and the ecliptic of date; the transposed precession matrix
    // and the radius in AU undo both.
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
    // Nearby times differ mostly in the low bits of the double. The multiplication carries those
    // into the top 15 bits, which pick one of 32768 slots.
    Slot& slot = slots[std::bit_cast<std::uint64_t>(jd) * kGoldenRatioHash >> (64 - kSlotBits)];
    // The slot keeps the exact time, so two times that share a slot cause a recomputation and
    // never a wrong answer.
    if (slot.jd != jd)
        slot = {jd, kOffsetsAt(jd)};
    // The span points into the slot and holds good only until another time takes that slot over,
    // so use it at once.
    return slot.offsets;
}

void add_giant_with_satellites(PerturberList::Appender& list, int planet, const Vec3& barycentre,
                               int first_satellite, std::span<const Vec3> offsets) {
    const int count = static_cast<int>(offsets.size());
    Vec3 centre = barycentre;
    // The planet sits opposite its satellites about the barycentre: one with 1/10000 of the
    // system's mass at 0.01 AU shifts it by 1e-6 AU. Excluded satellites count here too, although
    // the loop below leaves them out of the list.
    for (int i = 0; i < count; ++i)
        centre -= offsets[i] * (kMassRatios[first_satellite + i] / system_mass_ratio(planet));
    list.add({planet, kMassRatios[planet], centre});
    for (int i = 0; i < count; ++i)
        if (const int satellite = first_satellite + i; !is_excluded(satellite))
            list.add({satellite, kMassRatios[satellite], centre + offsets[i]});
}

// Far away and with the Moon off, the pair is one point at the barycentre. Within 0.1 AU the Moon
// is added even if its bit is off. An excluded Moon leaves the mass of both at the Earth's centre.
void add_earth_system(PerturberList::Appender& list, bool moon_wanted, PlanetPositions positions,
                      const Vec3& object) {
    const Vec3& barycentre = positions[kEarthMoonBarycentre - kMercury];
    if (!moon_wanted && !is_within(kEarthSystemReach, barycentre, object))
        return list.add({kEarth, kEarthMoonMassRatio, barycentre});
    const EarthAndMoon apart = split_barycentre(barycentre, positions[kMoon - kMercury]);
    if (is_excluded(kMoon))
        return list.add({kEarth, kEarthMoonMassRatio, apart.earth});
    list.add({kEarth, kMassRatios[kEarth], apart.earth});
    list.add({kMoon, kMassRatios[kMoon], apart.moon});
}

void fill_perturber_list(PerturberList& perturbers, PerturberMask mask, double jd, const Vec3& object) {
    PerturberList::Appender list(perturbers);
    const PerturberMask acting = mask & ~self_exclusion.excluded_bodies;
    const PerturberMask earth_and_moon = planet_with_moon(kEarth);
    // Splitting the barycentre needs the Moon's position as well, so either bit requests both.
    const PlanetPositions positions =
        get_cached_planet_positions(acting & earth_and_moon ? acting | earth_and_moon : acting, jd);
#pragma GCC unroll 9
    for (int planet = kMercury; planet <= kPluto; ++planet) {
        const Vec3& position = positions[planet - kMercury];
        if (!(acting & perturber_bit(planet)))
            continue;
        // The Moon's bit comes from `mask` and not from `acting`, so a Moon that is switched on
        // but excluded still has the Earth placed at its own centre.
        if (planet == kEarth)
            add_earth_system(list, mask & perturber_bit(kMoon), positions, object);
        else if (planet == kJupiter && is_within(kGiantSystemReach, position, object))
            add_giant_with_satellites(list, planet, position, kIo, remembered_offsets<galilean_offsets>(jd));
        else if (planet == kSaturn && is_within(kGiantSystemReach, position, object))
            add_giant_with_satellites(list, planet, position, kTethys,
                                      remembered_offsets<saturnian_offsets>(jd));
        else
            list.add({planet, system_mass_ratio(planet), position});
    }
    // Reached with the Moon on and the Earth off. With the Earth on, `add_earth_system` has dealt
    // with the Moon, and adding it here would count it twice.
    if ((acting & earth_and_moon) == perturber_bit(kMoon))
        list.add(
            {kMoon, kMassRatios[kMoon],
             split_barycentre(positions[kEarthMoonBarycentre - kMercury], positions[kMoon - kMercury]).moon});
}

}  // namespace

PerturberList active_perturbers(PerturberMask mask, double jd, const Vec3& object) {
    PerturberList perturbers;
    // Filled in a function of its own because the count is written when the `Appender` is
    // destroyed; in this scope, that could come after the list was copied out.
    fill_perturber_list(perturbers, mask, jd, object);
    return perturbers;
}

}  // namespace zelvanor
