#pragma once
/// The store of variant orbits, from statistical ranging or Monte Carlo, that stands for the uncertainty of
/// the current orbit while `sigma_availability` says so.

#include <vector>

#include "lib/orbits/elements.h"
#include "lib/orbits/state_vector.h"

namespace zelvanor {

inline constexpr int kDefaultSrCapacity = 500;
inline constexpr int kMaxSrCapacity = 1'000'000;

struct VariantStore {
    int capacity = kDefaultSrCapacity;  ///< how many variants a set may have
    double epoch = 0;                   ///< JD (TT) of every orbit
    std::vector<OrbitVector> orbits;    ///< at most `capacity`; the first is the most typical one
};
inline VariantStore sr_orbits;

/// An orbit's elements about a body, in the frame that they are printed in. Sigmas must be taken of these:
/// the scatter of heliocentric elements says nothing about geocentric ones.
ElementsRecord elements_as_shown(const OrbitVector& orbit, double jd, int center);

/// The capacity that the setting MAX_SR_ORBITS asks for.
int sr_capacity_setting();

/// Sets the capacity, brought into 1 to `kMaxSrCapacity`. Stored orbits beyond it are dropped.
void alloc_sr_orbits(int capacity = sr_capacity_setting());

/// The stored orbits carried to a JD (TT), without those whose integration fails.
std::vector<OrbitVector> sr_orbits_at(double jd);

/// Writes the scatter of the stored orbits' elements at `epoch` to "monte.txt", and makes it the
/// uncertainty of the current orbit, U included. Does nothing with an empty store.
void sr_orbits_to_monte_stats(double epoch);

void release_sr_orbits();

}  // namespace zelvanor
