/*
 * Moves an orbit along the longest axis of its error ellipsoid, and hashes the set-up of a fit so
 * that sigmas can be matched to it later.
 */
#include "engine/fitting/uncertainty.h"

#include <bit>

#include "engine/dynamics/nearby_bodies.h"
#include "lib/support/log.h"

namespace zelvanor {
namespace {

template <typename T>
void hash_bytes(std::uint32_t& hash, T value) {
    constexpr std::uint32_t kMultiplier = 1234567891;
    // The bytes are signed, so one from 0x80 up also flips the upper 24 bits of the hash; unsigned
    // bytes would give other results.
    for (const std::int8_t byte : std::bit_cast<std::array<std::int8_t, sizeof(T)>>(value))
        hash = (hash ^ static_cast<std::uint32_t>(byte)) * kMultiplier;
}

}  // namespace

OrbitVector step_along_eigenvector(const OrbitVector& orbit, double sigmas) {
    OrbitVector moved = orbit;
    if (!eigenvects.empty())
        for (int i = 0; i < n_orbit_params; ++i)
            moved[i] += sigmas * eigenvects.front()[i];
    return moved;
}

std::uint32_t orbit_hash(std::span<const ObservationRecord> observations, double epoch,
                         PerturberMask perturbers, int center) {
    // The automatic flag gives way to the planets in `encountered_planets`, so a change in that
    // set changes the hash.
    if (perturbers & kAutomaticPerturbers)
        perturbers = encountered_planets;
    if (debug_level != 0)
        debug_log("Hashing: %d %x %d %f\n", static_cast<int>(observations.size()), perturbers, center, epoch);
    // Starting from 1 or more keeps leading zero bytes from holding the hash at 0.
    std::uint32_t hash = sigma_availability + 1;
    hash_bytes(hash, epoch);
    hash_bytes(hash, perturbers);
    hash_bytes(hash, center);
    for (const ObservationRecord& obs : observations)
        if (obs.is_included)
            hash_bytes(hash, std::array{obs.jd, obs.posn_sigma_1, obs.posn_sigma_2, obs.posn_sigma_theta,
                                        obs.mag_sigma});
    if (debug_level != 0)
        debug_log("Hash result: %8x\n", hash);
    return hash;
}

}  // namespace zelvanor
